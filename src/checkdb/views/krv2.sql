-- KRV award views II: member, area, island and prefix awards.
-- One template per view code unless several views share one; {clause} is the
-- view's sanction clause, {valid} the family's valid-flag test.

@CUSPA
  Select min(qsodate),callsign, qsodateformatted,{qsotime} As qsotime,band,mode,cnty,grid,euarea from log
  where{clause} dxcc in ('K','KH6','KL') AND mm = 0 And band in ({Bands6to160with75}) And {valid} Group by
  euarea having cnty<>'' Order by cnty,qsodate asc;

@DANA
  Select min(qsodate),callsign, qsodateformatted,{qsotime} As qsotime,band,mode,area,'KRV'||krvno from log
  where{clause} krvno<>'99999' And qsodate>=20060610 and area in
  ('AU01','AU03','AU05','BU18','BU19','BU21','BU23','BU26','BU27','BU28','CR10','CR18','GM12','GM27','GM28','GM30','GM34','GM38','HG01','HG02','HG09','HG13','HG17','HG18','HG19','HG21','HG26','HG28','MD02','RO02','RO07','RO08','RO09','RO10','RO25','RO27','RO28','RO37','RO39','RO40','RO42','SE01','SE03','SE11','SE15','SK01','SK02','SK04','UR06','VO01','VO02','VO06','VO07')
  And band in ({Bands10to160with75}) And mm = 0 And {valid} Group by area Order by area,qsodate asc;

@DKCPA
  Select * From (Select qsodate,callsign, qsodateformatted,{qsotime} As qsotime,band,mode,case when krvno <>
  '99999' then 'KRV'||krvno else '' end as KRVNo,euarea,grid,euarea as neuarea from log where{clause}
  substr(euarea,1,2) ='DK' AND euarea<>'' AND qsodate>=20060610 And band in ({Bands6to160with75}) And mm = 0 And
  {valid} Group by euarea Order by euarea,krvno,qsodate asc){br}union all{br}Select * From (Select
  qsodate,callsign, qsodateformatted,{qsotime} As qsotime,band,mode,Case when krvno <> '99999' then 'KRV'||krvno
  Else '' End As KRVNo,dxda||'*',grid,'Z'||dxda as neuarea from log where{clause} dxcc ='OX' And dxda<>'' And
  qsodate>=20060610 And band in ({Bands6to160with75}) And mm = 0 And {valid} Group by dxda Order by dxda asc)
  Order by neuarea asc;

@DKRPA
  Select * From (Select qsodate,callsign, qsodateformatted,{qsotime} As qsotime,band,mode,case when krvno <>
  '99999' then 'KRV'||krvno else '' end as KRVNo,substr(euarea,1,6)as euarea,grid from log where{clause} dxcc in
  ('OY','OZ') AND euarea<>'' AND qsodate>=20060610 And band in ({Bands6to160with75}) And mm = 0 And {valid}
  Group by substr(euarea,1,6) Order by euarea,krvno,callsign,qsodate asc){br}union all{br}Select * From (Select
  qsodate,callsign, qsodateformatted,{qsotime} As qsotime,band,mode,Case when krvno <> '99999' then 'KRV'||krvno
  Else '' End As KRVNo,dxda,grid from log where{clause} dxcc ='OX' And dxda<>'' And qsodate>=20060610 And band
  in ({Bands6to160with75}) And mm = 0 And {valid} Group by dxda Order by dxda asc LIMIT 1) ORder by euarea asc;

@DXDA
  Select min(qsodate),callsign, qsodateformatted,{qsotime} As qsotime,band,mode,case when krvno <> '99999' then
  'KRV'||krvno else '' end as KRVNo,dxda from log where{clause} dxda<>'' And band in ({Bands10to160with75}) And
  mm = 0 And {valid} Group by dxda Order by dxda asc;

@RERI
  Select qsodate,callsign, qsodateformatted,{qsotime} As qsotime,band,mode,case when callsign_cut in (Select
  precs from manager) then '* '||(Select cs from manager where precs = callsign_cut) else '' end as pre,case
  when callsign_cut in (Select precs from manager) then (Select cs from manager where precs = callsign_cut) else
  callsign_cut end as temp  from log where{clause} (callsign_cut in (Select cs from manager) or callsign_cut in
  (Select precs from manager)) and qsodate>=20060610 And band in ({Bands10to160with75}) And {valid} Group by
  temp Order by temp,qsodate asc;

@ECSA
  Select qsodate,callsign, qsodateformatted,{qsotime} As qsotime,band,mode,case when krvno <> '99999' then
  'KRV'||krvno else '' end as KRVNo,case when length(area) < 4 then substr(grid,1,4) else substr(area,1,4) end
  As narea,grid from log where{clause} callsign like '%KRV%' and substr(krvno,-2,2)= '00' AND qsodate>=20061018
  And band in ('70CM','2M','4M','6M','10M','12M','15M','17M','20M','30M','40M','60M','75M','80M','160M') And
  {valid} Group by Callsign_cut||narea Order by area asc;

@EIPA
  Select qsodate,callsign, qsodateformatted,{qsotime} As qsotime,band,mode,iota from log where{clause} cont='EU'
  and substr(iota,1,2)= 'EU' And band in ({Bands10to160with75}) AND mm=0 And {valid} Group by iota Order by
  iota,qsodate asc;

-- qsodate>020060610 is the number 20060610: the day itself does not count.
@KRV30
  Select qsodate,callsign, qsodateformatted,{qsotime} As qsotime,band,mode,'KRV'||krvno as krv from log
  where{clause} krvno<>'99999' And band = '30M' And qsodate>020060610 And {valid} Group by krvno Order by
  krvno,qsodate asc;

@KRVAA
  Select qsodate,callsign,substr(time_on,1,4) As qsotime,band,mode,worked from log where{clause}
  instr(callsign,'KRV') and substr(krvno,-2,2) = '00'and substr(qsodateformatted,6,2) = '06' and qsodate >=
  20060610 And band in ({Bands10to160with75}) And mm = 0 And {valid} Order by qsodate,callsign asc;

@KRVAZ
  Select qsodate,callsign, qsodateformatted,{qsotime} As qsotime,band,mode,case when krvno<>'99999' then
  'KRV'||krvno else '' end as krv,case when krvno in ('21460','21461') and band in ('160M','80M','40M') then
  '20' when krvno in ('21460','21461') and band not in ('160M','80M','40M') then '10' when krvno <> '99999' and
  krvno not in ('21460','21461') and band in ('160M','80M','40M') then '12' when krvno <> '99999' and krvno not
  in ('21460','21461') and band not in ('160M','80M','40M') then '6' when krvno = '99999' and band in
  ('160M','80M','40M') then '6' else '3' end as pts from log where{clause} dxcc='4J' And band in
  ({Bands6to160with75}) And mm = 0 And {valid} Group by callsign||band Order by callsign,qsodate asc;

@KRVCRO
  Select min(qsodate),callsign, qsodateformatted,{qsotime} As qsotime,band,mode,area,case when krvno<>'99999'
  then '10' else '1' end as pts,case when krvno<>'99999' then 'KRV'||krvno else '' end as KRV from log
  where{clause} dxcc='9A' and qsodate >= 20060610 And band in ({Bands10to160with75}) And mm = 0 And {valid}
  Group by area||callsign_cut Order by callsign,area,qsodate asc;

-- Czech regions CZ01..CZ14: members in the region; nr is the region's member count ({Rcol} its czcount column).
@cz_region
  Select min(qsodate),callsign, qsodateformatted,{qsotime} As qsotime,band,mode,'KRV'||krvno as krv,(Select
  {Rcol} from czcount Limit 1) as nr from log where{clause} krvno<>'99999' and area = {R} and qsodate >=
  20060610 And band in ({Bands6to160with75}) And mm = 0 And {valid} Group by krvno Order by callsign,qsodate asc;

@KRVCZ
  Select min(qsodate),callsign, qsodateformatted,{qsotime} As qsotime,band,mode,czkrvno from log where{clause}
  czkrvno <> '99999' and qsodate >= 20060610 And band in ({Bands6to160with75}) And mm = 0 And valid_czkrv = 1
  and {valid} Group by czkrvno Order by czkrvno,qsodate asc;

@KRVDL
  Select min(qsodate),callsign_cut, qsodateformatted,{qsotime} As qsotime,band,mode,area,euarea,'KRV'||krvno
  from log where{clause} dxcc = 'DL' and krvno<>'99999' and substr(area,1,2) = 'GM' and qsodate >= 20060610 And
  band in ({Bands10to160with75}) And mm = 0 And {valid} Group by area||callsign_cut Order by
  area,callsign,qsodate asc;

@KRVFF
  Select min(qsodate),callsign,qsodateformatted,{qsotime} As qsotime,band,mode,case when krvno <> '99999' then
  'KRV'||krvno else '' end as krv,grid,wwff from log where{clause} wwff <>'' And band in ({Bands6to160with75})
  And mm=0 And {valid} Group by wwff;

-- Members per continent (the award KRVMA; the all-member view KRVDX has no mm test).
@krv_member_continent
  Select qsodate,callsign, qsodateformatted,{qsotime} As qsotime,band,mode,'KRV'||krvno as krv from log
  where{clause} krvno <> '99999' and cont = {C} and qsodate >= 20060610 And band in ({Bands10to160with75}) And
  mm = 0 And {valid} Group by krvno Order by krvno,qsodate asc;

@KRVDX
  Select qsodate,callsign, qsodateformatted,{qsotime} As qsotime,band,mode,'KRV'||krvno as krv from log
  where{clause} krvno <> '99999' and qsodate >= 20060610 And band in ({Bands10to160with75}) And {valid} Group by
  krvno Order by krvno,qsodate asc;

@KRVRU
  Select qsodate,callsign, qsodateformatted,{qsotime} As qsotime,band,mode,area,'KRV'||krvno as krv,case when
  (substr(krvno,-2,2)='00'and instr(callsign,'KRV')) or substr(callsign,1,2) in ('UE','RP') or
  cast(substr(callsign,2,1) as Integer)||cast(substr(callsign,3,1) as Integer) = substr(callsign,2,2) or
  cast(substr(callsign,3,1) as Integer)||cast(substr(callsign,4,1) as Integer) = substr(callsign,3,2) then '10'
  when length(area)=2 or area='X' then '2' else '1' end as pts from log where{clause} krvno <> '99999' and dxcc
  in ('UA','UA2','UA9','R1FJ') and qsodate >= 20060610 And band in ({Bands10to160with75}) and mm=0 And {valid}
  Group by krvno Order by krvno,callsign,area,qsodate asc;

-- {KrvEspanaSpecialCalls}: the two special stations of area EA0 (setting, a quoted list).
@ESPANA
  Select min(qsodate),callsign, qsodateformatted,{qsotime} As qsotime,band,mode,area,case when callsign_cut in
  ({KrvEspanaSpecialCalls}) then 'EA0' when pfx in ('AM08','AN08','AO08','AO2008') then 'EA2' else
  'EA'||substr(pfx,-1,1)end as npfx,case when callsign_cut in ({KrvEspanaSpecialCalls}) then '0' when pfx in
  ('AM08','AN08','AO08','AO2008') then '2' else substr(pfx,-1,1) end as pts from log where{clause} krvno <>
  '99999' and area not in ('????','----')and dxcc in ('EA','EA6','EA8','EA9') and qsodate >= 20060610 And band
  in ({Bands10to160with75}) and mm=0 And {valid} Group by area||npfx Order by area,callsign,qsodate asc;

@ETHA
  Select qsodate,callsign_portable,substr(time_on,1,4) As qsotime,band,mode,worked from log where{clause} krvno
  <> '99999' and callsign_portable<>'' and qsodate >= 20110701 And band in ({Bands10to160with75}) And {valid}
  Order by callsign_portable,qsodate asc;

@EUAPA
  Select min(qsodate),callsign, qsodateformatted,{qsotime} As qsotime,band,mode,'KRV'||krvno as krv,euarea from
  log where{clause} krvno <> '99999' and cont='EU' and euarea <> '' and qsodate >= 20060610 And band in
  ({Bands10to160with75}) and mm=0 And {valid} Group by euarea;

-- EUROPA: member contacts per country group (E) joined with the member count per
-- group (D); the class columns are shared with EUROPAsum, which reads them without "D.".
@europa_head
  Select E.*,D.pts,

@europa_classes
  case when {D}dxcc in ('5B','9A','9H','EI','ES','HA','LX','LY','LZ','OE','OH','OM','OZ','S5','YL') then '1'
  when {D}dxcc in ('CT','OK','ON','PA','SM','SV') and {D}pts>1 then '1' when {D}dxcc='DL' and {D}pts>8 then '1'
  when {D}dxcc='EA' and {D}pts>4 then '1' when {D}dxcc in ('F','M') and {D}pts>6 then '1' when {D}dxcc='I' and
  {D}pts>5 then '1' when {D}dxcc='SP' and {D}pts>3 then '1' when {D}dxcc='YO' and {D}pts>2 then '1' else '0' end
  as bronze,case when {D}dxcc in ('5B','9A','9H','EI','ES','LX','S5','YL') then '1' when {D}dxcc in
  ('CT','OK','ON','SV') and {D}pts>2 then '1' when {D}dxcc='DL' and {D}pts>16 then '1' when {D}dxcc='EA' and
  {D}pts>9 then '1' when {D}dxcc in ('F','M') and {D}pts>12 then '1' when {D}dxcc in
  ('HA','LY','LZ','OE','OH','OM','SM','OZ') and {D}pts>1 then '1' when {D}dxcc='I' and {D}pts>11 then '1' when
  {D}dxcc='PA' and {D}pts>3 then '1' when {D}dxcc='SP' and {D}pts>7 then '1' when {D}dxcc='YO' and {D}pts>4 then
  '1' else '0' end as silver,case when {D}dxcc in ('5B','9H','LX') then '1' when {D}dxcc in
  ('9A','OH','OM','OZ') and {D}pts>5 then '1' when {D}dxcc in ('CT','OK','ON') and {D}pts>10 then '1' when
  {D}dxcc='DL' and {D}pts>82 then '1' when {D}dxcc='EA' and {D}pts>45 then '1' when {D}dxcc='EI' and {D}pts>4
  then '1' when {D}dxcc in ('ES','S5') and {D}pts>1 then '1' when {D}dxcc='F' and {D}pts>63 then '1' when
  {D}dxcc='M' and {D}pts>60 then '1' when {D}dxcc in ('HA','SM') and {D}pts>9 then '1' when {D}dxcc='I' and
  {D}pts>59 then '1' when {D}dxcc='LY' and {D}pts>3 then '1' when {D}dxcc='LZ' and {D}pts>7 then '1' when
  {D}dxcc='OE' and {D}pts>8 then '1' when {D}dxcc='PA' and {D}pts>16 then '1' when {D}dxcc='SP' and {D}pts>38
  then '1' when {D}dxcc='SV' and {D}pts>11 then '1' when {D}dxcc='YL' and {D}pts>2 then '1' when {D}dxcc='YO'
  and {D}pts>21 then '1' else '0' end as gold,case when {D}dxcc='CT' and {D}pts=1 then '-/B(2)/S(3)/G(11)' when
  {D}dxcc='CT' and {D}pts=2 then 'B '||{D}pts||'/S(3)/G(11)' when {D}dxcc='CT' and ({D}pts>2 and {D}pts<11) then
  'S '||{D}pts||'/G(11)' when {D}dxcc='DL' and {D}pts<9 then '-/B(9)/S(17)/G(83)' when {D}dxcc='DL' and
  ({D}pts>8 and {D}pts<17) then 'B '||{D}pts||'/S(17)/G(83)' when {D}dxcc='DL' and ({D}pts>16 and {D}pts<83)
  then 'S '||{D}pts||'/G(83)' when {D}dxcc='EA' and {D}pts<5 then '-/B(5)/S(10)/G(46)' when {D}dxcc='EA' and
  ({D}pts>4 and {D}pts<10) then 'B '||{D}pts||'/S(10)/G(46)' when {D}dxcc='EA' and ({D}pts>9 and {D}pts<46) then
  'S '||{D}pts||'/G(46)' when {D}dxcc in ('9A','EI') and {D}pts<5 then 'S '||{D}pts||'/G(5)' when {D}dxcc in
  ('ES','S5') and {D}pts<2 then 'S '||{D}pts||'/G(2)' when {D}dxcc='F' and {D}pts<7 then '-/B(7)/S(13)/G(64)'
  when {D}dxcc='F' and ({D}pts>6 and {D}pts<13) then 'B '||{D}pts||'/S(13)/G(64)' when {D}dxcc='F' and
  ({D}pts>12 and {D}pts<64) then 'S '||{D}pts||'/G(64)' when {D}dxcc='M' and {D}pts<7 then '-/B(7)/S(13)/G(61)'
  when {D}dxcc='M' and ({D}pts>6 and {D}pts<13) then 'B '||{D}pts||'/S(13)/G(61)' when {D}dxcc='M' and
  ({D}pts>12 and {D}pts<61) then 'S '||{D}pts||'/G(61)' when {D}dxcc in ('HA','SM') and {D}pts<2 then
  'B '||{D}pts||'/S(2)/G(10)' when {D}dxcc in ('HA','SM') and ({D}pts>1 and {D}pts<10) then
  'S '||{D}pts||'/G(10)' when {D}dxcc='I' and {D}pts<6 then '-/B(6)/S(12)/G(60)' when {D}dxcc='I' and ({D}pts>5
  and {D}pts<12) then 'B '||{D}pts||'/S(12)/G(60)' when {D}dxcc='I' and ({D}pts>11 and {D}pts<60) then
  'S '||{D}pts||'/G(60)' when {D}dxcc='LY' and {D}pts<4 then 'S '||{D}pts||'/G(4)' when {D}dxcc='LZ' and
  {D}pts<2 then 'B '||{D}pts||'/S(2)/G(8)' when {D}dxcc='LZ' and ({D}pts>1 and {D}pts<8) then
  'S '||{D}pts||'/G(8)' when {D}dxcc='OE' and {D}pts<2 then 'B '||{D}pts||'/S(2)/G(9)' when {D}dxcc='OE' and
  ({D}pts>1 and {D}pts<9) then 'S '||{D}pts||'/G(9)' when {D}dxcc in ('OK','ON') and {D}pts<2 then
  '-/B(2)/S(3)/G(11)' when {D}dxcc in ('OK','ON') and ({D}pts>1 and {D}pts<3) then 'B '||{D}pts||'/S(3)/G(11)'
  when {D}dxcc in ('OK','ON') and ({D}pts>2 and {D}pts<11) then 'S '||{D}pts||'/G(11)' when {D}dxcc in
  ('OH','OM','OZ') and {D}pts<2 then 'B '||{D}pts||'/S(2)/G(6)' when {D}dxcc in ('OH','OM','OZ') and ({D}pts>1
  and {D}pts<6) then 'S '||{D}pts||'/G(6)' when {D}dxcc='PA' and {D}pts<2 then '-/B(2)/S(4)/G(17)' when
  {D}dxcc='PA' and ({D}pts>1 and {D}pts<4) then 'B '||{D}pts||'/S(4)/G(17)' when {D}dxcc='PA' and ({D}pts>4 and
  {D}pts<17) then 'S '||{D}pts||'/G(17)' when {D}dxcc='SP' and {D}pts<4 then '-/B(4)/S(8)/G(39)' when
  {D}dxcc='SP' and ({D}pts>3 and {D}pts<8) then 'B '||{D}pts||'/S(8)/G(39)' when {D}dxcc='SP' and ({D}pts>7 and
  {D}pts<39) then 'S '||{D}pts||'/G(39)' when {D}dxcc='SV' and {D}pts<2 then '-/B(2)/S(3)/G(12)' when
  {D}dxcc='SV' and ({D}pts>1 and {D}pts<3) then 'B '||{D}pts||'/S(3)/G(12)' when {D}dxcc='SV' and ({D}pts>2 and
  {D}pts<12) then 'S '||{D}pts||'/G(12)' when {D}dxcc='YL' and {D}pts<3 then 'S '||{D}pts||'/G(3)' when
  {D}dxcc='YO' and {D}pts<2 then '-/B(3)/S(5)/G(22)' when {D}dxcc='YO' and ({D}pts>2 and {D}pts<5) then
  'B '||{D}pts||'/S(5)/G(22)' when {D}dxcc='YO' and ({D}pts>4 and {D}pts<22) then 'S '||{D}pts||'/G(22)' else
  'M' end as printout

@europa_tail
  {sp}FROM (Select min(qsodate),callsign, qsodateformatted,{qsotime} As qsotime,band,mode,case when dxcc in
  ('CT','CT3','CU') then 'CT' when dxcc in ('EA', 'EA6','EA8','EA9') then 'EA' when dxcc in
  ('F','FG','FM','FR','FY','TK') then 'F' when dxcc in ('M','MI','MM','MW','ZB') then 'M' when dxcc in
  ('I','IS') then 'I' when dxcc in ('OH','OH0') then 'OH' when dxcc in ('SV','SV5','SV8','SV9','SV/a') then 'SV'
  else dxcc end as dxcc,'KRV'||krvno as KRVNo from log where{clause} krvno <> '99999' and ((qsodate >= 20060610
  and dxcc in
  ('5B','9H','CT','CT3','CU','DL','EA','EA6','EA8','EA9','EI','ES','F','FG','FM','FR','FY','TK','ZB','HA','I','IS','LX','LY','OE','OH','OH0','OK','OM','ON','OZ','PA','S5','SM','SP','SV','SV5','SV8','SV9','SV/a','YL'))
  or (qsodate >= 20070101 and dxcc in ('LZ','YO')) or (qsodate >= 20130701 and dxcc = '9A')) or (qsodate <=
  20200131 And dxcc in ('M','MI','MM','MW')) And band in
  ('2M','4M','6M','10M','12M','15M','17M','20M','30M','40M','60M','75M','80M','160M') And mm=0 And {valid} Group
  by dxcc||krvno Order by dxcc,callsign,qsodate asc) As E,(Select dxcc,count(1) As pts,'0' As score from (Select
  min(qsodate),callsign, qsodateformatted,{qsotime} As qsotime,band,mode,Case when dxcc in ('CT','CT3','CU')
  then 'CT' when dxcc in ('EA', 'EA6','EA8','EA9') then 'EA' when dxcc in ('F','FG','FM','FR','FY','TK') then
  'F' when dxcc in ('M','MI','MM','MW','ZB') then 'M' when dxcc in ('I','IS') then 'I' when dxcc in ('OH','OH0')
  then 'OH' when dxcc in ('SV','SV5','SV8','SV9','SV/a') then 'SV' Else dxcc End As dxcc from log where{clause}
  krvno <> '99999' And ((qsodate >= 20060610 And dxcc in
  ('5B','9H','CT','CT3','CU','DL','EA','EA6','EA8','EA9','EI','ES','F','FG','FM','FR','FY','TK','M','MI','MM','MW','ZB','HA','I','IS','LX','LY','OE','OH','OH0','OK','OM','ON','OZ','PA','S5','SM','SP','SV','SV5','SV8','SV9','SV/a','YL'))
  Or (qsodate >= 20070101 And dxcc in ('LZ','YO')) Or (qsodate >= 20130701 And dxcc = '9A')) And band in
  ('2M','4M','6M','10M','12M','15M','17M','20M','30M','40M','60M','75M','80M','160M') And mm=0 And {valid} Group
  by dxcc||krvno Order by dxcc,callsign,qsodate asc) group by dxcc) As D Where E.dxcc = D.dxcc;

@europasum_head
  Select dxcc,pts,

@europasum_tail
  {sp} from [KRV EUROPA] Group by dxcc Order by dxcc asc;

@FPXPA
  Select qsodate,callsign, qsodateformatted,{qsotime} As qsotime,band,mode,case when length(pfx)>3 then pfx||'*'
  else pfx end as pfx,case when length(pfx)>3 then '1' else '0' end as joker,case when length(pfx)>3 then
  'Z'||pfx else pfx end as npfx from log where{clause} (substr(dxcc,1,1) = 'F' or dxcc='TK') And not
  instr(callsign,'-') and sfx<>'' And band in ({Bands10to160with75}) And {valid} Group by pfx Order by npfx asc;

@FRPA
  Select min(qsodate),callsign, qsodateformatted,{qsotime} As qsotime,band,mode,area,'KRV'||krvno from log
  where{clause} substr(area,1,2) in ('FR','CS') AND krvno <> '99999' And band in
  ('70CM','2M','4M','6M','10M','12M','15M','17M','20M','30M','40M','60M','75M','80M','160M') AND
  qsodate>=20060610 And mm=0 And {valid} Group by area Order by area,callsign,qsodate asc;

@GIOPA
  Select qsodate,callsign, qsodateformatted,{qsotime} As qsotime,band,mode,iota,grid from log where{clause} cont
  = 'EU' AND iota in
  ('EU-001','EU-015','EU-049','EU-052','EU-060','EU-067','EU-072','EU-075','EU-113','EU-158','EU-174','EU-187')
  And band in ({Bands10to160with75}) And mm=0 And {valid} Group by iota Order by iota,callsign,qsodate asc;

@GNOME
  Select qsodate,callsign, qsodateformatted,{qsotime} As qsotime,band,mode,dxcc,case when (comment like '%QRP%')
  then 'QRP' else '' end as qrp  from log where{clause} cast(rx_pwr as INTEGER) > '0' and cast(rx_pwr as
  INTEGER) <= '5' AND mm = 0 And qsodate >=20000101 And band in ({Bands10to160with75}) And {valid} Group by dxcc
  Order by dxcc,qsodate asc;

@GRPA
  Select * From (Select qsodate,callsign, qsodateformatted,{qsotime} As qsotime,band,mode,krvno,'KRV'||krvno as
  krv, substr(area,1,4) as area,iota from log where{clause} substr(area,1,2) = 'GR' and krvno <> '99999' AND
  iota in
  ('','EU-001','EU-015','EU-049','EU-052','EU-060','EU-067','EU-072','EU-075','EU-113','EU-158','EU-174','EU-187')
  And band in ({Bands10to160with75}) AND qsodate>=20060610 And mm=0 And {valid} Group by area,callsign Order by
  area,callsign,qsodate asc){br}union{br}Select * From (Select qsodate,callsign, qsodateformatted,{qsotime} As
  qsotime,band,mode,krvno,'' As krv, 'Z' As area,case when iota = '' then 'Z' else iota end as iota from log
  where{clause} substr(dxcc,1,2) = 'SV' And krvno = '99999' And iota in
  ('','EU-001','EU-015','EU-049','EU-052','EU-060','EU-067','EU-072','EU-075','EU-113','EU-158','EU-174','EU-187')
  And band in ({Bands10to160with75}) And qsodate>=20060610 And mm=0 And {valid} Group by callsign Order by
  area,iota desc ) Order by area, iota,krvno, callsign, qsodate asc;

@IOPA
  Select qsodate,callsign, qsodateformatted,{qsotime} As qsotime,band,mode,iota from log where{clause} iota <>''
  and substr(callsign,1,4)<>'SV3/' And band in ({Bands10to160with75}) AND qsodate>=20000101 And mm=0 And {valid}
  Group by iota Order by iota,callsign,qsodate asc;

@ITUPSK
  Select qsodate,callsign, qsodateformatted,{qsotime} As qsotime,band,mode,itu_calc as itu,grid from log
  where{clause} itu_calc <> '' and itu_calc not between 76 and 89 and grid <> '' AND mm = 0 And qsodate
  >=20000101 And band in ({Bands6to160with75}) And {valid} Group by itu_calc Order by itu_calc,qsodate asc;

@ITPA
  Select * From (Select qsodate,callsign, qsodateformatted,{qsotime} As qsotime,band,mode,'KRV'||krvno as
  krv,area from log where{clause} substr(area,1,2) = 'IT' and krvno <> '99999' And band in
  ({Bands10to160with75}) AND qsodate>=20060610 And mm=0 And {valid} Group by area Order by area,callsign,qsodate
  asc){br}union all{br}Select * From (Select qsodate,callsign, qsodateformatted,{qsotime} As
  qsotime,band,mode,Case when krvno <> '99999' then 'KRV'||krvno Else '' End As krv,'Joker '||pfx as area from
  log where{clause} pfx = 'IG9' And band in ({Bands10to160with75}) And qsodate>=20060610 And mm=0 And {valid}
  Group by pfx Limit 1){br}union all{br}Select * From (Select qsodate,callsign, qsodateformatted,{qsotime} As
  qsotime,band,mode,Case when krvno <> '99999' then 'KRV'||krvno Else '' End As krv,'Joker '||pfx as area from
  log where{clause} pfx = 'IH9' And band in ({Bands10to160with75}) And qsodate>=20060610 And mm=0 And {valid}
  Group by pfx Limit 1) Order by area,callsign,qsodate asc;

@ITRPA
  Select qsodate,callsign, qsodateformatted,{qsotime} As qsotime,band,mode,'KRV'||krvno as krv,case when area in
  ('IT52','IT53','IT56','IT57') then 'Abruzzo' when area = 'IT90' then 'Aosta Valley' when area in
  ('IT58','IT59','IT60','IT61','IT63','IT93') then 'Apulia' when area in ('IT62','IT73') then 'Basilicata' when
  area in ('IT68','IT69','IT70','IT74','IT76') then 'Calabria' when area in ('IT64','IT65','IT67','IT72','IT75')
  then 'Campania' when area in ('IT31','IT32','IT33','IT34','IT35','IT36','IT37','IT38','IT39') then
  'Emilia-Romagna' when area in ('IT86','IT87','IT88','IT89') then 'Friuli-Venezia Giulia' when area in
  ('IT77','IT78','IT80','IT81','IT83') then 'Lazio' when area in ('IT05','IT06','IT07','IT09') then 'Liguria'
  when area in ('IT13','IT14','IT15','IT16','IT17','IT18','IT19','IT20','IT21','IT22','IT23','IT91') then
  'Lombardy' when area in ('IT50','IT51','IT54','IT55','IT92') then 'Marche' when area in ('IT66','IT71') then
  'Molise' when area in ('IT01','IT02','IT03','IT04','IT08','IT10','IT11','IT12') then 'Piedmont' when
  substr(area,1,2) = 'SD' then 'Sardinia' when substr(area,1,2) = 'SI' then 'Sicily' when area in
  ('IT84','IT85') then 'Trentino-Alto Adige' when area in
  ('IT40','IT41','IT42','IT43','IT44','IT45','IT46','IT47','IT48','IT49') then 'Tuscany' when area in
  ('IT79','IT82') Then 'Umbria' else 'Veneto' end as narea  from log where{clause} substr(dxcc,1,1) = 'I' and
  krvno <> '99999' And band in ({Bands10to160with75}) AND qsodate>=20060610 And mm=0 And {valid} Group by narea
  Order by narea,callsign,qsodate asc;

-- {KrvEutiaBaseCalls}: the calls of the Antarctic base station (setting, a quoted list).
@EUTIA
  Select qsodate,callsign, qsodateformatted,{qsotime} As qsotime,band,mode,case when krvno<>'99999' then
  'KRV'||krvno else '' end as krv,area,euarea,case when callsign in ({KrvEutiaBaseCalls}) then
  'Mario Zucchelli Antarctic Station' when euarea = 'IT.FV.TS' then 'Province of Trieste' when dxcc='T7' or
  substr(euarea,1,5) = 'EU.SM.' then 'Most Serene Republic of San Marino' when dxcc='HV' or substr(euarea,1,5) =
  'EU.VA.' then 'State of Vatican City' when dxcc = '1A' or substr(euarea,1,5) = 'EU.OM.' then
  ' Sovereign Military Order of Malta' when pfx = 'IG9' or euarea='IT.DX.PE' then 'Pelagie Islands' when pfx =
  'IH9' or euarea='IT.DX.PA' then 'Pantelleria Island' when euarea = 'IT.DX.SE' then 'Principality of Seborga'
  when euarea = 'IT.DX.CM' then 'Campione d''Italia' when euarea = 'IT.DX.TA' then 'Kingdom of Tavolara' end as
  narea from log where{clause} (dxcc in ('1A','HV','T7') or pfx in ('IG9','IH9','IM0','IV3','IW3'))  And band in
  ({Bands10to160with75}) And mm=0 And {valid} Group by narea having narea not null Order by
  narea,callsign,qsodate asc;

@ICESA
  Select qsodate,callsign, qsodateformatted,{qsotime} As qsotime,band,mode,case when krvno<>'99999' then
  'KRV'||krvno else '' end as krv,case when instr(pfx,'-') or substr(krvno,-1,1) = 'L' or substr(ndgno,-1,1) =
  'R' or substr(dmcno,1,3) = 'SWL' then '' else pfx end as npfx from log where{clause} dxcc in ('I','IS') and
  pfx not in
  ('I1','I2','I3','I4','I5','I6','I7','I8','I0','IK1','IK2','IK3','IK4','IK5','IK6','IK7','IK8','IK0','IM0','IN3','IQ1','IQ2','IQ3','IQ4','IQ5','IQ6','IQ7','IQ8','IQ9','IQ0','IS0','IT9','IV3','IU1','IU2','IU3','IU4','IU5','IU6','IU7','IU8','IU9','IU0','IW1','IW2','IW3','IW4','IW5','IW6','IW7','IW8','IW9','IW0','IX1','IZ1','IZ2','IZ3','IZ4','IZ5','IZ6','IZ7','IZ8','IZ0')
  And band in ({Bands10to160with75}) And mm=0 And {valid} Group by npfx having npfx <> '' Order by
  npfx,callsign,qsodate asc;

@IPXPA
  Select qsodate,callsign, qsodateformatted,{qsotime} As qsotime,band,mode,case when instr(pfx,'-') or
  substr(krvno,-1,1) = 'L' or substr(ndgno,-1,1) = 'R' or substr(dmcno,1,3) = 'SWL' then '' when length(pfx) > 3
  then pfx||'*' else pfx end as npfx,case when length(pfx)>3 then '1' else '0' end as joker from log
  where{clause} dxcc in ('I','IS') And band in ({Bands10to160with75}) And mm=0 And {valid} Group by npfx having
  npfx <> '' Order by joker,npfx asc;

@ITIPA
  Select qsodate,callsign, qsodateformatted,{qsotime} As qsotime,band,mode,iota from log where{clause} iota in (
  'AF-018','AF-019','EU-017','EU-024','EU-025','EU-028','EU-031','EU-041','EU-045','EU-050','EU-051','EU-054','EU-073','EU-083','EU-091','EU-130','EU-131','EU-144','EU-155','EU-165','EU-166')
  And band in ({Bands10to160with75}) And mm=0 And {valid} Group by iota Order by iota asc;

@SDPA
  Select qsodate,callsign, qsodateformatted,{qsotime} As qsotime,band,mode,'KRV'||krvno as krv,area from log
  where{clause} substr(area,1,2) = 'SD' and krvno<>'99999' and qsodate>=20060610 And band in
  ({Bands10to160with75}) And mm=0 And {valid} Group by area Order by area,callsign,qsodate asc;

