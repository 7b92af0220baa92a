-- KRV award views III: Italian regions, Netherlands, Portugal, Russia and city awards.
-- One template per view code unless several views share one; {clause} is the
-- view's sanction clause, {valid} the family's valid-flag test.

@SIPA
  Select * From (Select qsodate,callsign, qsodateformatted,{qsotime} As qsotime,band,mode,'KRV'||krvno as
  krv,area,'0' as narea from log where{clause} substr(area,1,2) = 'SI' and krvno<>'99999' and qsodate>=20060610
  And band in ({Bands10to160with75}) And mm=0 And {valid} Group by area){br}union all{br}Select * From (Select
  qsodate,callsign, qsodateformatted,{qsotime} As qsotime,band,mode,Case when krvno <> '99999' then 'KRV'||krvno
  Else '' End As krv,pfx as area,'1' as narea from log where{clause} pfx = 'IG9' And band in
  ({Bands10to160with75}) And qsodate>=20060610 And mm=0 And {valid} Group by pfx Limit 1){br}union all{br}Select
  * From (Select qsodate,callsign, qsodateformatted,{qsotime} As qsotime,band,mode,Case when krvno <> '99999'
  then 'KRV'||krvno Else '' End As krv,pfx as area,'1' as narea from log where{clause} pfx = 'IH9' And band in
  ({Bands10to160with75}) And qsodate>=20060610 And mm=0 And {valid} Group by pfx Limit 1) Order by narea,area asc;

-- Italian regions: one row per club area of the region worked with a member.
@italy_region
  Select qsodate,callsign, qsodateformatted,{qsotime} As qsotime,band,mode,'KRV'||krvno as krv,area from log
  where{clause} area in ({areas}) and krvno<>'99999' and qsodate>=20060610 And band in ({Bands10to160with75})
  And mm=0 And {valid} Group by area Order by area,callsign,qsodate asc;

@AVPA
  Select qsodate,callsign, qsodateformatted,{qsotime} As qsotime,band,mode,case when krvno <> '99999' then
  'KRV'||krvno else '' end as krv,area from log where{clause} (pfx='IX1' or area = 'IT90') and qsodate>=20060610
  And band in ({Bands10to160with75}) And mm=0 And {valid} Group by callsign_cut Order by callsign_cut,qsodate asc;

@KZPA
  Select qsodate,callsign, qsodateformatted,{qsotime} As qsotime,band,mode,state from log where{clause} dxcc =
  'UN' and state<>'' and qsodate>=20060610 And band in ({Bands10to160with75}) And mm=0 And {valid} Group by
  state Order by state,krvno,qsodate asc;

@LWRA
  Select qsodate,callsign,qsodateformatted,{qsotime} As qsotime,band,mode,case when krvno <> '99999' then
  'KRV'||krvno else '' end as krv,grid,lwra from log where{clause} lwra <>'' And band in ({Bands6to160with75})
  And {valid} Group by lwra Order by lwra,callsign,qsodate asc;

@MGSPA
  Select qsodate,callsign, qsodateformatted,{qsotime} As qsotime,band,mode,substr(grid,1,4) as grid from log
  where{clause} grid <> '' and qsodate>=20000101 And band in
  ('2M','4M','6M','10M','12M','15M','17M','20M','30M','40M','60M','75M','80M','160M') And {valid} Group by
  substr(grid,1,4) Order by grid,qsodate asc;

@MWCA
  Select * From (Select qsodate,callsign, qsodateformatted,{qsotime} As qsotime,band,mode,'CDG#'||cdgno as
  cdg,'10' as pts  from log where{clause} qsodate>=20080103 and cdgno <> '99999' and band in
  ({Bands10to160with75}) And valid_cdg = 1 and {valid} Group by cdgno Order by cdgno asc){br}union all{br}Select
  * From (Select qsodate,callsign, qsodateformatted,{qsotime} As qsotime,band,mode,'Joker' As cdg,'2' As pts
  from log where{clause}  qsodate>=20080103 and dxcc = '9A' And cdgno = '99999' And band in
  ({Bands10to160with75}) And valid_cdg = 1 and {valid} Group by callsign Order by callsign,qsodate asc Limit 10)
  Order by cdg asc

@NLPA
  Select min(qsodate),callsign_cut, qsodateformatted,{qsotime} As qsotime,band,mode,case when krvno<>'99999'
  then 'KRV'||krvno else '' end as krv,case when area<>'' and area <> '????' then area else '' end as area,case
  when krvno <> '99999' then '1' else '0' end as krvCount,case when krvno = '99999' then '1' else '0' end as
  nonkrvCount,case when area in ('NL08','NL11','NL12') then '10' else '0' end as krvWest,case when area in
  ('NL01','NL02','NL03','NL05','NL09') then '10' else '0' end as krvEast,case when area in
  ('NL04','NL06','NL07','NL10') then '10' else '0' end as krvSouth from log where{clause} dxcc = 'PA' and
  substr(area,1,2) in ('','NL') And band in ({Bands10to160with75}) And mm = 0 And {valid} Group by
  callsign_cut,krvno Order by callsign_cut,krvno,qsodate asc;

-- One row of sums over [KRV NLPA].
@NLPAsum
  Select sum(krvCount)as krvnl,sum(nonkrvCount) as krvnl1, sum(krvWest) as nlW,sum(krvEast) as nlE,sum(krvSouth)
  as nlS,(Select count(*) from (Select area from [KRV NLPA] where area in ('NL08','NL11','NL12') Group by area))
  as West,(Select count(*) from (Select area from [KRV NLPA] where area in ('NL01','NL02','NL03','NL05','NL09')
  Group by area)) as East,(Select count(*) from (Select area from [KRV NLPA] where area in
  ('NL04','NL06','NL07','NL10') Group by area)) as South From [KRV NLPA];

@NSA
  Select min(qsodate),callsign, qsodateformatted,{qsotime} As qsotime,band,mode,area,'KRV'||krvno as KRVNo from
  log where{clause} krvno<>'99999' And qsodate>=20060610 and area in
  ('BD02','BD03','BD04','BD05','BD06','BD07','BE11','DM08','DM09','DM10','DM12','DM16','EN05','EN07','EN12','EN17','EN18','EN19','EN20','EN21','EN22','EN24','EN27','EN28','EN31','EN32','EN36','EN38','EN40','EN42','EN43','EN44','EN46','EN48','EN53','EN54','EN55','EN57','EN59','EN65','EN66','EN68','EN70','EN74','EN75','EN76','EN81','EN83','FR14','FR21','FR28','FR30','FR45','FR59','FR67','FR71','FR82','GM22','GM33','GM40','NL03','NL05','NL08','NL11','NL12','NR02','NR06','NR13','NR14','NR18','SC01','SC02','SC03','SC05','SC07','SC10','SC12','SC14','SC15','SC17','SC20','SC23','SC24','SC26','SC27','SC32')
  And band in ({Bands10to160with75}) And mm = 0 And {valid} Group by area Order by area,qsodate asc;

@ODESSA
  Select qsodate,callsign, qsodateformatted,{qsotime} As qsotime,band,mode,case when krvno <> '99999' then
  'KRV'||krvno else '' end as krv,area,euarea,case when area <> '' then '10' else '1' end as pts from log
  where{clause} dxcc='UR'  and ((krvno<>'99999' and (area = 'UR06' or substr(euarea,1,6) ='UA.OD.' or
  dxda='3061')) or (krvno='99999' and (substr(sfx,1,1)='F' or substr(callsign,1,3)='USF' or
  substr(callsign,1,4)='US-F'))) And qsodate>=20000101 And band in ({Bands10to160with75}) And mm = 0 And {valid}
  Group by callsign_cut Order by callsign_cut,qsodate asc;

@OFA
  Select qsodate,callsign, qsodateformatted,{qsotime} As qsotime,band,mode,case when dxcc = 'CE9' then 'FT' else
  substr(dxcc,1,2) end as ndxcc from log where{clause} (substr(dxcc,1,2) in
  ('FG','FH','FJ','FK','FM','FO','FP','FR','FS','FT','FW','FY') or (dxcc='CE9' and substr(pfx,1,1) = 'F')) And
  qsodate>=20060610 And band in ({Bands10to160with75}) And mm = 0 And {valid} Group by ndxcc Order by
  dxcc,qsodate asc;

@OSCA
  Select qsodate,callsign, qsodateformatted,{qsotime} As qsotime,band,mode,case when krvno<>'99999' then
  'KRV'||krvno else '' end as krv,qth from log where{clause} ((dxcc='4X' and qth='HAIFA') or (dxcc='5B' and qth
  = 'NICOSIA')or (dxcc='9A' and qth='SPLIT') or (dxcc='BY' and qth='QINGDAO') or (dxcc='DL' and
  qth='REGENSBURG') or (dxcc='EA' and qth='VALENCIA') or (dxcc='EK' and qth='YEREVAN') or (dxcc='ER' and
  qth='CHISINAU') or (dxcc='F' and qth='MARSEILLE') or (dxcc='HA' and qth='SZEGED') or (dxcc='I' and
  qth='GENOA') or (dxcc='JA' and qth='YOKOHAMA') or (dxcc='K' and qth='BALTIMORE') or (dxcc='LZ' and
  qth='VARNA') or (dxcc='M' and qth='LIVERPOOL') or (dxcc='OH' and qth='OULU') or (dxcc='OD' and qth='SIDON') or
  (dxcc='SP' and qth='GDANSK') or (dxcc='SP' and qth='LODZ') or (dxcc='SU' and qth='ALEXANDRIA') or (dxcc='SV'
  and qth='PIRAEUS') or (dxcc='TA' and qth='ISTANBUL') or (dxcc='UR' and qth='ODESSA') or (dxcc='VE' and
  qth='VANCOUVER') or (dxcc='VU' and qth='KOLKATA') or (dxcc='YO' and qth in ('CONSTANTA','GALATI'))) And
  qsodate>=20060610 And band in ({Bands10to160with75}) And mm = 0 And {valid} Group by qth Order by dxcc,qsodate asc;

@PLPA
  Select min(qsodate),callsign, qsodateformatted,{qsotime} As qsotime,band,mode,area,'KRV'||krvno from log
  where{clause} dxcc = 'SP' and krvno<>'99999' and substr(area,1,2) = 'PL' and qsodate>=20060610 And band in
  ({Bands10to160with75}) and mm=0 And {valid} Group by area;

@PLPXPA
  Select qsodate,callsign, qsodateformatted,{qsotime} As qsotime,band,mode,case when length(pfx)>3 then pfx||'*'
  else pfx end as pfx,case when length(pfx)>3 then '1' else '0' end as pts from log where{clause} dxcc='SP' And
  band in ({Bands10to160with75}) And {valid} Group by pfx Order by pts,pfx,qsodate asc;

@POGA
  Select qsodate,callsign, qsodateformatted,{qsotime} As qsotime,band,mode,area,case when substr(area,1,4) =
  'GR02' then 'GRAT' when area in ('GR03','GR04','GR05','GR06','GR07') then 'GRCG' when area in
  ('GR11','GR14','GR15','GR17','GR18','GR19','GR20') then 'GRCM' when area in ('GR48','GR49','GR50','GR51') then
  'GRCR' when area in ('GR08','GR13','GR37','GR38','GR39') then 'GREM' when area in
  ('GR33','GR34','GR35','GR36') then 'GREP' when area in ('GR40','GR42','GR44','GR47') then 'GRIO' when area in
  ('GR43','GR45','GR46') then 'GRNA' when area in ('GR21','GR23','GR24','GR26','GR27') then 'GRPN' when area in
  ('GR32','GR41') then 'GRSA' when area in ('GR28','GR29','GR30','GR31') then 'GRTS' when area in
  ('GR01','GR22','GR25') then 'GRWG' when area in ('GR09','GR10','GR12','GR16') then 'GRWM' when area = 'GR52'
  then 'GRMA' end as poga,case when substr(area,1,4) = 'GR02' then '4' when area in
  ('GR03','GR04','GR05','GR06','GR07','GR08','GR13','GR21','GR23','GR24','GR26','GR27','GR37','GR38','GR39')
  then '5' when area in ('GR11','GR14','GR15','GR17','GR18','GR19','GR20') then '7' when area in
  ('GR09','GR10','GR12','GR16','GR28','GR29','GR30','GR31','GR33','GR34','GR35','GR36','GR40','GR42','GR44','GR47','GR48','GR49','GR50','GR51')
  then '4' when area in ('GR01','GR22','GR25','GR43','GR45','GR46') then '3' when area in ('GR32','GR41') then
  '2' when area = 'GR52' then '1' end as poga1 from log where{clause} substr(area,1,2)= 'GR' and area not in
  ('','????') and qsodate>=20060610 And band in ({Bands10to160with75}) and mm=0 And {valid} Group by area Order
  by poga,area,qsodate asc;

@PSFA
  Select qsodate,callsign, qsodateformatted,{qsotime} As qsotime,band,mode,substr(grid,1,2) as loc,
  substr(grid,1,2)||';'||band||';'||mode as temp from log where{clause} grid<>'' And band in
  ({Bands10to160with75}) And {valid} Group by band||mode||substr(grid,1,2) Order by grid,band,mode asc;

@AZPA
  Select qsodate,callsign, qsodateformatted,{qsotime} As qsotime,band,mode,iota from log where{clause} iota in
  ('EU-003','EU-089','EU-175') And band in ({Bands10to160with75}) and mm=0 And {valid} Group by iota Order by
  iota,qsodate asc;

@CPLPA
  Select qsodate,callsign, qsodateformatted,{qsotime} As qsotime,band,mode,case when dxcc in ('CT','CT3','CU')
  then 'CT' when substr(dxcc,1,2)='3B' then '3B' else dxcc end as ndxcc from log where{clause} substr(dxcc,1,2)
  in ('3B','3C','4W','6W','C9','CT','CU','D2','D4','J5','PY','S9') And band in ({Bands10to160with75}) and mm=0
  And {valid} Group by ndxcc Order by ndxcc,qsodate asc;

@PECSA
  Select qsodate,callsign_cut, qsodateformatted,{qsotime} As qsotime,band,mode,krvno,(Select count(e) From
  (Select krvno as e from log where{clause} dxcc in ('CT','CT3','CU') and instr(callsign,'KRV') and
  substr(krvno,-2,2)='00' And band in ({Bands10to160with75}) and mm=0 And {valid} Group by krvno||band) where
  e=krvno) as nr from log where{clause} dxcc in ('CT','CT3','CU') and instr(callsign,'KRV') and
  substr(krvno,-2,2)='00' And band in ({Bands10to160with75}) and mm=0 And {valid} Group by callsign_cut||band
  Order by callsign_cut,band,qsodate asc;

-- The three highest band counts of the club stations.
@PECSAsum
  Select nr from [KRV PECSA] group by krvno,nr order by nr desc Limit 3;

@PIPA
  Select qsodate,callsign, qsodateformatted,{qsotime} As qsotime,band,mode,iota from log where{clause} dxcc in
  ('CT','CT3','CU') and iota in
  ('AF-014','AF-046','AF-047','EU-003','EU-040','EU-089','EU-145','EU-150','EU-167','EU-175') And band in
  ({Bands10to160with75}) and mm=0 And {valid} Group by iota Order by iota,qsodate asc;

@PPXPA
  Select qsodate,callsign, qsodateformatted,{qsotime} As qsotime,band,mode,case when length(pfx)=3 then pfx else
  pfx||'*' end as npfx,case when length(pfx)=3 then '0' else '1' end as pts from log where{clause} dxcc in
  ('CT','CT3','CU') And band in ({Bands10to160with75}) and mm=0 And {valid} Group by npfx Order by
  pts,npfx,qsodate asc;

@PTPA
  Select * From (Select qsodate,callsign, qsodateformatted,{qsotime} As qsotime,band,mode,'KRV'||krvno as
  krv,area,'CT' from log where{clause} dxcc = 'CT' and krvno<>'99999' and area<>'????' and qsodate>=20060610 And
  band in ({Bands10to160with75}) And mm=0 And {valid} Group by area Order by area,callsign,qsodate asc){br}union
  all{br}Select * From (Select qsodate,callsign, qsodateformatted,{qsotime} As qsotime,band,mode,Case when krvno
  <> '99999' then 'KRV'||krvno Else '' End As krv,dxcc||'**' As area,dxcc from log where{clause} dxcc = 'CU' And
  band in ({Bands10to160with75}) And qsodate>=20060610 And mm=0 And {valid} Group by pfx order by qsodate asc
  Limit 3){br}union all{br}Select * From (Select qsodate,callsign, qsodateformatted,{qsotime} As
  qsotime,band,mode,Case when krvno <> '99999' then 'KRV'||krvno Else '' End As krv,dxcc||'*' As area,dxcc from
  log where{clause} dxcc = 'CT3' And band in ({Bands10to160with75}) And qsodate>=20060610 And mm=0 And {valid}
  Group by dxcc Limit 1) Order by dxcc,area,qsodate asc;

@RGSPA
  Select qsodate,callsign, qsodateformatted,{qsotime} As qsotime,band,mode,substr(grid,1,4) as grid from log
  where{clause} substr(dxcc,1,2) in ('UA','R1') and substr(grid,1,4) in (Select loc from RUloc) And band in
  ({Bands10to160with75}) and mm=0 And {valid} Group by substr(grid,1,4) Order by grid,qsodate asc;

@RLPA
  Select qsodate,callsign, qsodateformatted,{qsotime} As qsotime,band,mode,case when krvno<>'99999' then
  'KRV'||krvno else '' end as krv,case when instr(comment,'CSYL') then name||'*' else name end as nname,case
  when krvno<>'99999' then '8' else '2' end as pts from log where{clause} yl=1 and substr(dxcc,1,2) in
  ('UA','R1') And band in ({Bands10to160with75}) And {valid} Group by callsign Order by callsign,qsodate asc;

@ROPA
  Select min(qsodate),callsign, qsodateformatted,{qsotime} As qsotime,band,mode,area,'KRV'||krvno from log
  where{clause} substr(area,1,2) = 'RO' AND krvno <> '99999' And band in ({Bands10to160with75}) AND
  qsodate>=20060610 And mm=0 And {valid} Group by area;

@RPXPA
  Select qsodate,callsign, qsodateformatted,{qsotime} As qsotime,band,mode,pfx from log where{clause}
  substr(dxcc,1,2) in ('UA','R1') And not instr(callsign,'-') And band in ({Bands10to160with75}) and mm=0 And
  {valid} Group by pfx Order by pfx,callsign,qsodate asc;

@RRPA_KRV
  Select min(qsodate) as qso,callsign, qsodateformatted,{qsotime} As qsotime,band,mode,'KRV'||krvno as krv,case
  when length(area)=4 then '0' else '1' end as pcont,area,case when length(area)<>4 then 'X'||area else area end
  as narea from log where{clause} krvno<>'99999' and substr(dxcc,1,2) in ('UA','R1') and substr(callsign,1,2)
  not in ('RP','UE') and cast(substr(callsign,2,1) as Integer)||cast(substr(callsign,3,1) as Integer) <>
  substr(callsign,2,2) and cast(substr(callsign,3,1) as Integer)||cast(substr(callsign,4,1) as Integer) <>
  substr(callsign,3,2) and substr(area,1,2) not in ('','X','--','??','UR') and qsodate>=20060610 And band in
  ({Bands10to160with75}) and mm=0 And {valid} Group by area Order by narea,qsodate asc;

@RRPA_EUSpecial
  Select min(qsodate) as qso,callsign, qsodateformatted,{qsotime} As qsotime,band,mode,'KRV'||krvno as krv,'10'
  As pcont,area,'YEU' As narea from log where{clause} krvno<>'99999' and cont='EU' And substr(dxcc,1,2) in
  ('UA','R1') And (substr(callsign,1,2) in ('RP','UE') Or cast(substr(callsign,2,1) As
  Integer)||cast(substr(callsign,3,1) As Integer) = substr(callsign,2,2) Or cast(substr(callsign,3,1) As
  Integer)||cast(substr(callsign,4,1) As Integer) = substr(callsign,3,2)) and length(area)=4 And area not in
  ('----','????') And qsodate>=20060610 And band in ({Bands10to160with75}) And mm=0 And {valid} Group by
  krvno  Order by narea,area,qsodate asc;

@RRPA_ANSpecial
  Select min(qsodate) as qso,callsign, qsodateformatted,{qsotime} As qsotime,band,mode,case when krvno<>'99999'
  then 'KRV'||krvno else '' end as krv,'12' As pcont,area,'ZAN' As narea from log where{clause}
  (substr(callsign,1,4) ='R1AN'Or substr(callsign,1,5) ='RI1AN') And qsodate>=20060610 And band in
  ({Bands10to160with75}) And mm=0 And {valid} Group by callsign  Order by narea,qsodate asc LIMIT 4;

@RRPA_ASSpecial
  Select min(qsodate) as qso,callsign, qsodateformatted,{qsotime} As qsotime,band,mode,'KRV'||krvno as krv,'11'
  As pcont,area,'ZAS' As narea from log where{clause} krvno<>'99999' and cont='AS' And substr(dxcc,1,2) in
  ('UA','R1') And (substr(callsign,1,2) in ('RP','UE') Or cast(substr(callsign,2,1) As
  Integer)||cast(substr(callsign,3,1) As Integer) = substr(callsign,2,2) Or cast(substr(callsign,3,1) As
  Integer)||cast(substr(callsign,4,1) As Integer) = substr(callsign,3,2)) And area Not in ('','X','----','????')
  And qsodate>=20060610 And band in ({Bands10to160with75}) And mm=0 And {valid} Group by krvno  Order by
  narea,area,qsodate asc;

-- Views over views: RRPA_Updated and RRPA read the four RRPA part views and carry no date of their own.
@RRPA_Updated
  Select * from [KRV RRPA_KRV]{br}union{br}Select * From (Select qso,callsign,
  qsodateformatted,qsotime,band,mode,krv,'0',area,area As narea from [KRV RRPA_EUSpecial] Where area Not in
  (Select area From [KRV RRPA_KRV]) group by area){br}union{br}Select * From (Select qso,callsign,
  qsodateformatted,qsotime,band,mode,krv,'1',area,'X'||area As narea from [KRV RRPA_ASSpecial] Where area Not in
  (Select area From [KRV RRPA_KRV]) group by area) order by narea,area;

@RRPA
  Select * from [KRV RRPA_Updated]{br}union{br}Select * from [KRV RRPA_ANSpecial] Where callsign Not in  (Select
  callsign From [KRV RRPA_Updated]){br}union{br}Select * from (Select * from [KRV RRPA_EUSpecial] Where callsign
  Not in (Select callsign From [KRV RRPA_Updated]) Limit 4){br}union{br}Select * from (Select * from [KRV
  RRPA_ASSpecial] Where callsign Not in (Select callsign From [KRV RRPA_Updated]) Limit 3) order by narea,area;

@RSPA
  Select qsodate,callsign_cut, qsodateformatted,{qsotime} As qsotime,band,mode from log where{clause}
  substr(dxcc,1,2) in ('UA','R1') and not instr(callsign,'-') And band in ({Bands10to160with75}) and mm=0 And
  {valid} Group by callsign_cut Order by callsign_cut,qsodate asc;

