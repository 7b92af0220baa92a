-- BCS award views: continents, entities, prefixes, members worked and heard,
-- stations per continent and the Belgian provinces.

-- Continents with non-members and with members; any band, listener reports excluded.
@WAC
  Select min(qsodate),callsign, qsodateformatted,{qsotime} As qsotime,band,contdmc,mode from log
  where{clause} bcsno = '99999' And contdmc not in ('','AN') AND {valid} And swl = 0
  Group by contdmc Order by contdmc,qsodate asc;

@WACBCS
  Select min(qsodate),callsign, qsodateformatted,{qsotime} As qsotime,band,contdmc,mode,bcsno from log
  where{clause} bcsno<>'99999' And contdmc not in ('','AN') AND {valid} And swl = 0
  Group by contdmc Order by contdmc,qsodate asc;

@CHA
  Select min(qsodate),callsign_cut, qsodateformatted,{qsotime} As qsotime,band,mode,dxcc from log
  where{clause} dxccdmc not in ('','1B','D1') And band in ({Bands10to160}) and mm=0 And {valid}
  Group by dxccdmc Order by dxccdmc,qsodate asc;

@PHA
  Select min(qsodate),callsign_cut, qsodateformatted,{qsotime} As qsotime,band,mode,pfx from log
  where{clause} band in ({Bands10to160}) and mm=0 And {valid} Group by pfx Order by pfx,qsodate asc;

-- Members worked (MBCSA, swl = 0) and heard as a listener (LBCSA, swl = 1).
@members
  Select min(qsodate),callsign, qsodateformatted,{qsotime} As qsotime,band,mode,'BCS # '||bcsno
  as no from log where{clause} bcsno<>'99999' And band in ({Bands10to160}) and swl = {swl}
  And {valid} Group by bcsno Order by bcsno,qsodate asc;

-- Stations of one continent: members (..BCSA) and non-members (..SA).
@continent_members
  Select min(qsodate),callsign, qsodateformatted,{qsotime} As qsotime,band,mode,'BCS # '||bcsno
  as no from log where{clause} bcsno<>'99999' And contdmc={C} And band in ({Bands10to160})
  and mm=0 And {valid} Group by callsign_cut Order by callsign_cut asc;

@continent_others
  Select min(qsodate),callsign, qsodateformatted,{qsotime} As qsotime,band,mode from log
  where{clause} bcsno = '99999' And contdmc={C} And band in ({Bands10to160}) and mm=0 And {valid}
  Group by callsign_cut Order by callsign_cut asc;

-- Provinces of Belgium.
@BPA
  Select min(qsodate),callsign,qsodateformatted,{qsotime} As qsotime,band,mode,case
  when bcsno<>'99999' then 'BCS'||bcsno else '' end as krv,state from log where{clause} dxcc='ON'
  and state<>'' and substr(region,1,2) = 'BE' And band in ({Bands10to160}) And mm=0 And {valid}
  Group by state Order by state;
