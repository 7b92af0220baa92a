-- KRV award views IV: South Africa, Korea, United Kingdom, Ukraine, USA and the remaining awards.
-- One template per view code unless several views share one; {clause} is the
-- view's sanction clause, {valid} the family's valid-flag test.

@RUSM
  Select qsodate,callsign_cut, qsodateformatted,{qsotime} As qsotime,band,mode,case when krvno<>'99999' then
  'KRV'||krvno else '' end as krv,euarea from log where{clause} substr(euarea,1,6) = 'RU.SM.' and not
  instr(callsign,'-') and qsodate>=20060610 And band in ({Bands6to160with75}) and mm=0 And {valid} Group by
  euarea Order by euarea,qsodate asc;

@DRSAPA
  Select qsodate,callsign, qsodateformatted,{qsotime} As qsotime,band,mode,case when krvno<>'99999' then
  'KRV'||krvno else '' end as krv,substr(euarea,1,8) from log where{clause} dxcc='ZS' and euarea <>'' and
  substr(euarea,7,2)<>'MA' and qsodate >= 20060610 And band in ({Bands6to160with75}) and mm=0 And {valid} Group
  by substr(euarea,1,8) Order by substr(euarea,1,8),callsign,qsodate asc;

@MARSAPA
  Select qsodate,callsign, qsodateformatted,{qsotime} As qsotime,band,mode,case when krvno<>'99999' then
  'KRV'||krvno else '' end as krv,euarea from log where{clause} dxcc='ZS' and substr(euarea,7,2)='MA' and
  qsodate >= 20060610 And band in ({Bands6to160with75}) and mm=0 And {valid} Group by euarea Order by
  euarea,callsign,qsodate asc;

@MRSAPA
  Select qsodate,callsign, qsodateformatted,{qsotime} As qsotime,band,mode,case when krvno<>'99999' then
  'KRV'||krvno else '' end as krv,euarea from log where{clause} dxcc in ('ZS','ZS7','ZS8') and euarea <>'' and
  qsodate >= 20060610 And band in ({Bands6to160with75}) and mm=0 And {valid} Group by euarea Order by
  euarea,callsign,qsodate asc;

@PRSAPA
  Select qsodate,callsign, qsodateformatted,{qsotime} As qsotime,band,mode,case when krvno<>'99999' then
  'KRV'||krvno else '' end as krv,substr(euarea,1,5) from log where{clause} dxcc='ZS' and euarea <> '' and
  qsodate >= 20060610 And band in ({Bands6to160with75}) and mm=0 And {valid} Group by substr(euarea,1,5) Order
  by substr(euarea,1,5),callsign,qsodate asc;

@SCLPA
  Select qsodate,callsign_cut, qsodateformatted,{qsotime} As qsotime,band,mode,substr(grid,1,4) as ngrid from
  log where{clause} dxcc='MM' and substr(grid,1,4) in
  ('IO37','IO57','IO65','IO66','IO67','IO68','IO69','IO74','IO75','IO76','IO77','IO78','IO79','IO84','IO85','IO86','IO87','IO88','IO89','IO97','IO99','IO80','IP90')
  And band in ({Bands10to160with75}) and mm=0 And {valid} Group by ngrid Order by ngrid,qsodate asc;

@SHIFT
  Select min(qsodate),CASE WHEN callsign_portable = '' THEN callsign_cut ELSE callsign_portable END AS cs,
  qsodateformatted,{qsotime} As qsotime,band,mode,dxcc from log where{clause} mode='PSK63' and dxcc not in
  ('','1B','D1') and qsodate>=20000101 And band in ({Bands6to160with75}) and mm=0 And {valid} Group by dxcc
  Order by dxcc,qsodate asc;

@SHPA
  Select qsodate,callsign_cut, qsodateformatted,{qsotime} As qsotime,band,mode,sfx from log where{clause} sfx <>
  '' and not instr(callsign,'-') and qsodate>=20000101 And band in ({Bands6to160with75}) And {valid} Group by
  sfx Order by sfx,qsodate asc;

@WASKPA
  Select qsodate,callsign, qsodateformatted,{qsotime} As qsotime,band,mode,case when krvno<>'99999' then
  'KRV'||krvno else '' end as krv,substr(euarea,1,5) from log where{clause} dxcc='HL' and euarea <> '' and
  qsodate >= 20060610 And band in ({Bands6to160with75}) and mm=0 And {valid} Group by substr(euarea,1,5) Order
  by substr(euarea,1,5),callsign,qsodate asc;

@SKSPA
  Select qsodate,callsign, qsodateformatted,{qsotime} As qsotime,band,mode,case when krvno<>'99999' then
  'KRV'||krvno else '' end as krv,euarea from log where{clause} dxcc='HL' and euarea in ('AQ.KR.JB','AQ.KR.JB')
  and qsodate >= 20060610 And band in ({Bands6to160with75}) and mm=0 And {valid} Group by euarea Order by
  euarea,callsign,qsodate asc;

@PSKPA
  Select qsodate,callsign, qsodateformatted,{qsotime} As qsotime,band,mode,case when krvno<>'99999' then
  'KRV'||krvno else '' end as krv,substr(euarea,1,5) from log where{clause} dxcc='HL' and substr(euarea,1,5) in
  ('KR.GA','KR.GY','KR.JE','KR.NC','KR.NG','KR.NJ','KR.SC','KR.SG','KR.SJ') and qsodate >= 20060610 And band in
  ({Bands6to160with75}) and mm=0 And {valid} Group by substr(euarea,1,5) Order by
  substr(euarea,1,5),callsign,qsodate asc;

@SCSKPA
  Select qsodate,callsign, qsodateformatted,{qsotime} As qsotime,band,mode,case when krvno<>'99999' then
  'KRV'||krvno else '' end as krv,substr(euarea,1,5) from log where{clause} dxcc='HL' and substr(euarea,1,5) in
  ('KR.BU','KR.DA','KR.DJ','KR.GW','KR.IN','KR.SE','KR.SL','KR.UL') and qsodate >= 20060610 And band in
  ({Bands6to160with75}) and mm=0 And {valid} Group by substr(euarea,1,5) Order by
  substr(euarea,1,5),callsign,qsodate asc;

-- Joined with the table skpa under the alias a: the clause is the a.AND form.
@CSKPA
  Select a.qsodate,a.callsign, a.qsodateformatted,substr(a.time_on,1,2)||':'||substr(a.time_on,3,2) As
  qsotime,a.band,a.mode,case when krvno<>'99999' then 'KRV'||krvno else '' end as krv,b.si from log as a INNER
  JOIN skpa as b ON a.euarea = b.area where{clause} a.dxcc='HL' and b.si <> '' and a.qsodate >= 20060610 And
  a.band in ({Bands6to160with75}) and a.mm=0 And a.{valid} Group by b.si Order by b.si,a.callsign,a.qsodate asc;

@DSKPA
  Select a.qsodate,a.callsign, a.qsodateformatted,substr(a.time_on,1,2)||':'||substr(a.time_on,3,2) As
  qsotime,a.band,a.mode,case when krvno<>'99999' then 'KRV'||krvno else '' end as krv,a.euarea from log as a
  INNER JOIN skpa as b ON a.euarea = b.area where{clause} a.dxcc='HL' and b.ds = 'DSKPA' and a.qsodate >=
  20060610 And a.band in ({Bands6to160with75}) and a.mm=0 And a.{valid} Group by a.euarea Order by
  a.euarea,a.callsign,a.qsodate asc;

@SKCPA
  Select a.qsodate,a.callsign, a.qsodateformatted,substr(a.time_on,1,2)||':'||substr(a.time_on,3,2) As
  qsotime,a.band,a.mode,case when krvno<>'99999' then 'KRV'||krvno else '' end as krv,a.euarea from log as a
  INNER JOIN skpa as b ON a.euarea = b.area where{clause} a.dxcc='HL' and b.ds = 'SKCPA' and a.qsodate >=
  20060610 And a.band in ({Bands6to160with75}) and a.mm=0 And a.{valid} Group by a.euarea Order by
  a.euarea,a.callsign,a.qsodate asc;

-- British areas BD, EN, NI, SC, WL: one row per club area worked with a member.
@uk_area
  Select qsodate,callsign, qsodateformatted,{qsotime} As qsotime,band,mode,'KRV'||krvno as krv,area from log
  where{clause} substr(dxcc,1,1) = 'M' and krvno <> '99999' and substr(area,1,2) = {X} and qsodate>=20060610 And
  band in ({Bands10to160with75}) and mm=0 And {valid} Group by area Order by area,qsodate asc;

@SOPA
  Select qsodate,callsign,qsodateformatted,{qsotime} As qsotime,band,mode,case when krvno <> '99999' then
  'KRV'||krvno else '' end as krv,grid,sota from log where{clause} sota <>'' And band in ({Bands6to160with75})
  And mm=0 And {valid} Group by sota Order by sota,callsign,qsodate asc;

@UKPA
  Select qsodate,callsign, qsodateformatted,{qsotime} As qsotime,band,mode,'KRV'||krvno as krv,area from log
  where{clause} substr(dxcc,1,1) = 'M' and krvno <> '99999' and area not in ('','????') and qsodate>=20060610
  And band in ({Bands10to160with75}) and mm=0 And {valid} Group by area Order by area,qsodate asc;

@UCPA
  Select min(qsodate),callsign, qsodateformatted,{qsotime} As qsotime,band,mode,'KRV'||krvno as krv,euarea from
  log where{clause} krvno <> '99999' and euarea <> '' and dxcc='UR' and qsodate >= 20060610 And band in
  ({Bands6to160with75}) and mm=0 And {valid} Group by euarea;

@URPA
  Select qsodate,callsign, qsodateformatted,{qsotime} As qsotime,band,mode,case when krvno<>'99999' then
  'KRV'||krvno else '' end as krv,case when area not in ('','????') then area when pfx = 'EM1' then '' when
  substr(callsign,1,4) in ('UT1J','UT2J','UT3J','UT4J','UT5J','UT6J','UT7J','UT8J','UT9J','UU9J') then 'UR27'
  when (substr(callsign,1,2) = 'UU' or substr(callsign,1,3) = 'U5J') then 'UR26' when substr(sfx,1,1)='U' and
  substr(pfx,1,2) in ('UT','UX') then 'UR25' when substr(sfx,1,1)='Z' then 'UR24' when substr(sfx,1,1)='Y' then
  'UR23' when substr(sfx,1,1)='X' then 'UR22' when substr(sfx,1,1)='W' then 'UR21' when substr(sfx,1,1)='V' then
  'UR20' when substr(sfx,1,1)='U' then 'UR19' when substr(sfx,1,1)='T' then 'UR18' when substr(sfx,1,1)='S' then
  'UR17' when substr(sfx,1,1)='R' then 'UR16' when substr(sfx,1,1) in ('O','Q') then 'UR15' when
  substr(sfx,1,1)='P' then 'UR14' when substr(sfx,1,1)='N' then 'UR13' when substr(sfx,1,1)='M' then 'UR12' when
  substr(sfx,1,1)='L' then 'UR11' when substr(sfx,1,1)='K' then 'UR10' when substr(sfx,1,1)='I' then 'UR09' when
  substr(sfx,1,1)='H' then 'UR08' when substr(sfx,1,1)='G' then 'UR07' when substr(sfx,1,1)='F' then 'UR06' when
  substr(sfx,1,1)='E' then 'UR05' when substr(sfx,1,1)='D' then 'UR04' when substr(sfx,1,1)='C' then 'UR03' when
  substr(sfx,1,1)='B' then 'UR02' else 'UR01' end as narea from log where{clause} dxcc = 'UR' and
  qsodate>=20060610 And band in ({Bands10to160with75}) and mm=0 And {valid} Group by narea Order by
  narea,qsodate asc;

@USPA
  Select qsodate,callsign, qsodateformatted,{qsotime} As qsotime,band,mode,'KRV'||krvno as krv,case when
  state_calc <> '' then state_calc else state end as states,grid from log where{clause} qsodate>=20060610 AND
  krvno <> '99999' AND dxcc in ('K','KH6','KL') AND states in
  ('AL','AK','AZ','AR','CA','CO','CT','DC','DE','FL','GA','HI','ID','IL','IN','IA','KS','KY','LA','ME','MD','MA','MI','MN','MS','MO','MT','NE','NV','NH','NJ','NM','NY','NC','ND','OH','OK','OR','PA','RI','SC','SD','TN','TX','UT','VT','VA','WA','WV','WI','WY')
  AND mm = 0 And band in ({Bands6to160with75}) And {valid} Group by states having states<>'' Order by
  states,qsodate asc;

@WACPA
  Select qsodate,callsign, qsodateformatted,{qsotime} As qsotime,band,mode,cont,case when band = '10M' then '1'
  else '0' end as wac10,case when band = '12M' then '1' else '0' end as wac12,case when band = '15M' then '1'
  else '0' end as wac15,case when band = '17M' then '1' else '0' end as wac17,case when band = '20M' then '1'
  else '0' end as wac20,case when band = '30M' then '1' else '0' end as wac30,case when band = '40M' then '1'
  else '0' end as wac40,case when band = '80M' then '1' else '0' end as wac80,case when band = '160M' then '1'
  else '0' end as wac160,case when band = '6M' then '1' else '0' end as wac6 from (Select * FROM log order by
  qsodate desc) where{clause} qsodate>=20000101 And band in ({Bands6to160with75}) and mm=0 And {valid} Group by
  band,cont having cont not in ('','AN') Order by cast(band as INTEGER),cont,qsodate asc;

-- One row: continents per band (at most 6), WARC and five-band totals, continents overall.
@WACPAsum
  Select case when sum(wac6)>6 then 6 else sum(wac6) end as wac6,case when sum(wac10)>6 then 6 else sum(wac10)
  end as wac10,case when sum(wac12)>6 then 6 else sum(wac12) end as wac12,case when sum(wac15)>6 then 6 else
  sum(wac15) end as wac15,case when sum(wac17)>6 then 6 else sum(wac17) end as wac17,case when sum(wac20)>6 then
  6 else sum(wac20) end as wac20,case when sum(wac30)>6 then 6 else sum(wac30) end as wac30,case when
  sum(wac40)>6 then 6 else sum(wac40) end as wac40,case when sum(wac80)>6 then 6 else sum(wac80) end as
  wac80,case when sum(wac160)>6 then 6 else sum(wac160) end as wac160,sum(wac12+wac17+wac30) as
  warc,sum(wac10+wac15+wac20+wac40+wac80) as fiveband,(Select count(1) From (Select cont from [KRV WACPA] Group
  by cont)) as wacgeneral from [KRV WACPA];

@WHPA
  Select qsodate,callsign,qsodateformatted,{qsotime} As qsotime,band,mode,case when krvno <> '99999' then
  'KRV'||krvno else '' end as krv,grid,whpa from log where{clause} whpa <>'' And band in ({Bands6to160with75})
  And mm=0 And {valid} Group by whpa Order by whpa,callsign,qsodate asc;

@WLA
  Select qsodate,callsign,qsodateformatted,{qsotime} As qsotime,band,mode,case when krvno <> '99999' then
  'KRV'||krvno else '' end as krv,lh from log where{clause} lh <>'' And band in ({Bands10to160with75}) And mm=0
  And {valid} Group by lh Order by lh,callsign,qsodate asc;

@WOTA
  Select qsodate,callsign,qsodateformatted,{qsotime} As qsotime,band,mode,case when krvno <> '99999' then
  'KRV'||krvno else '' end as krv,grid,wota from log where{clause} wota <>'' And band in ({Bands6to160with75})
  And mm=0 And {valid} Group by wota Order by wota,callsign,qsodate asc;

@WPA
  Select qsodate,callsign_portable,qsodateformatted,{qsotime} As qsotime,band,mode,case when krvno <> '99999'
  then 'KRV'||krvno else '' end as krv,substr(grid,1,4) as ngrid from log where{clause} callsign_portable <>''
  and grid <>'' and qsodate>=20060610 And band in ({Bands10to160with75}) And mm=0 And {valid} Group by ngrid
  Order by ngrid,callsign_portable,qsodate asc;

@YLPA
  Select qsodate,callsign, qsodateformatted,{qsotime} As qsotime,band,mode,case when krvno<>'99999' then
  'KRV'||krvno else '' end as krv,case when instr(comment,'CSYL') then name||'*' else name end as nname,case
  when krvno<>'99999' then '2' else '1' end as pts,dxcc from log where{clause} yl=1 And band in
  ({Bands10to160with75}) And {valid} Group by callsign Order by callsign,qsodate asc;

@PHASE
  Select min(qsodate),CASE WHEN callsign_portable = '' THEN callsign_cut ELSE callsign_portable END AS cs,
  qsodateformatted,{qsotime} As qsotime,band,mode,dxcc from log where{clause} mode='PSK31' And dxcc Not in
  ('','1B','D1') And qsodate>=20000101 And band in ({Bands6to160with75}) And mm=0 And {valid} Group by dxcc
  Order by dxcc,qsodate asc;

@PHPA
  Select qsodate,callsign_cut, qsodateformatted,{qsotime} As qsotime,band,mode,pfx from log where{clause} pfx <>
  '' and qsodate>=20000101 And band in ({Bands10to160with75}) And {valid} Group by pfx Order by pfx,qsodate asc;

@BEPA
  Select min(qsodate),callsign,qsodateformatted,{qsotime} As qsotime,band,mode,case when krvno<>'99999' then
  'KRV'||krvno else '' end as krv,area,case when krvno<>'99999' then '10' else '2' end as pts from log
  where{clause} dxcc='ON' and substr(area,1,2) = 'BE' And qsodate>=20000101 And band in ({Bands10to160with75})
  And mm=0 And {valid} Group by area||callsign_cut;

@ECC
  Select qsodate,callsign, qsodateformatted,{qsotime} As qsotime,band,mode,qth from log where{clause} cont='EU'
  and ((qth='MONACO' and dxcc='3A') or ( qth='PODGORICA' and dxcc='4O') or ( qth='ZAGREB' and dxcc='9A') or (
  qth='VALLETTA' and dxcc='9H') or ( qth='ANDORRA LA VELLA' and dxcc='C3') or ( qth='LISBON' and dxcc='CT') or (
  qth='BERLIN' and dxcc='DL') or ( qth='SARAJEVO' and dxcc='E7') or ( qth='MADRID' and dxcc='EA') or (
  qth='DUBLIN' and dxcc='EI') or ( qth='CHISINAU' and dxcc='ER') or ( qth='TALLINN' and dxcc='ES') or (
  qth='MINSK' and dxcc='EU') or ( qth='PARIS' and dxcc='F') or ( qth='BUDAPEST' and dxcc='HA') or ( qth='BERN'
  and dxcc='HB') or ( qth='VADUZ' and dxcc='HB0') or ( qth='VATICAN' and dxcc='HV') or ( qth='ROME' and
  dxcc='I') or ( qth='OSLO' and dxcc='LA') or ( qth='LUXEMBOURG' and dxcc='LX') or ( qth='VILNIUS' and
  dxcc='LY') or ( qth='SOFIA' and dxcc='LZ') or ( qth='LONDON' and dxcc='M') or ( qth='VIENNA' and dxcc='OE') or
  ( qth='HELSINKI' and dxcc='OH') or ( qth='PRAGUE' and dxcc='OK') or ( qth='BRATISLAVA' and dxcc='OM') or (
  qth='BRUSSELS' and dxcc='ON') or ( qth='COPENHAGEN' and dxcc='OZ') or ( qth='AMSTERDAM' and dxcc='PA') or (
  qth='LJUBLJANA' and dxcc='S5') or ( qth='STOCKHOLM' and dxcc='SM') or ( qth='WARSAW' and dxcc='SP') or (
  qth='ATHENS' and dxcc='SV') or ( qth='SAN MARINO' and dxcc='T7') or ( qth='REYKJAVIK' and dxcc='TF') or (
  qth='MOSCOW' and dxcc='UA') or ( qth='KIEV' and dxcc='UR') or ( qth='RIGA' and dxcc='YL') or ( qth='BUCHAREST'
  and dxcc='YO') or ( qth='BELGRADE' and dxcc='YU') or ( qth='SKOPJE' and dxcc='Z3') or ( qth='TIRANA' and
  dxcc='ZA')) And qsodate>=20060610 And band in ({Bands10to160with75}) And mm = 0 And {valid} Group by qth Order
  by dxcc,qsodate asc;

@CNPA
  Select min(qsodate),callsign,qsodateformatted,{qsotime} As qsotime,band,mode, substr(euarea,1,5) from log
  where{clause} dxcc='BY' And euarea<>'' And band in ({Bands6to160with75}) And {valid} Group by
  substr(euarea,1,5) Order by substr(euarea,1,5),qsodate asc;

@CNPPA
  Select min(qsodate),callsign,qsodateformatted,{qsotime} As qsotime,band,mode,substr(euarea,1,8) from log
  where{clause} dxcc='BY' And euarea<>'' And band in ({Bands6to160with75}) And {valid} Group by
  substr(euarea,1,8) Order by substr(euarea,1,8),qsodate asc;

@CNCPA
  Select min(qsodate),callsign,qsodateformatted,{qsotime} As qsotime,band,mode,euarea from log where{clause}
  dxcc='BY' And euarea<>'' And band in ({Bands6to160with75}) And {valid} Group by euarea Order by euarea,qsodate asc;

