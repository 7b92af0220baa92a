-- CDG award views. The views are named by the award code alone ("CDG-DXCA"),
-- which already holds the club.

@DXCA
  Select min(qsodate),callsign_cut, qsodateformatted,{qsotime} As qsotime,band,mode,dxcc from log
  where{clause} dxcc not in ('','1B','D1') And band in ({Bands10to160with75}) and mm=0 And {valid}
  Group by dxcc Order by dxcc,qsodate asc;

-- One row per WAE entity worked with a CDG or KRV member; the CDG number wins.
@ECA
  Select min(qsodate),callsign_cut, qsodateformatted,{qsotime} As qsotime,band,mode,case
  when cdgno<>'99999' then 'CDG'||cdgno else 'KRV'||krvno end as krv,wae from log where{clause}
  wae <> '' and (krvno<>'99999' or cdgno<>'99999') And band in ({Bands10to160with75}) and mm=0
  And {valid} Group by wae Order by wae,qsodate asc;

@WAC
  Select min(qsodate),callsign_cut, qsodateformatted,{qsotime} As qsotime,band,mode,cont from log
  where{clause} cont not in ('','AN') And band in ({Bands6to160with75}) and mm=0 And {valid}
  Group by cont Order by cont,qsodate asc;

-- CDG members worked in 2012 on seven bands, whatever the sanction date.
@CDGFA
  Select min(qsodate),callsign_cut, qsodateformatted,{qsotime} As qsotime,band,mode,'CDG#'||cdgno
  as cdg from log where{clause} cdgno<>'99999' and qsodate between 20120101 and 20121231
  And band in ('10M','15M','20M','30M','40M','75M','80M') And {valid} Group by cdgno
  Order by cdgno,qsodate asc;
