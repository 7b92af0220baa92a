-- KRV award views I: maritime-mobile, continent, regional and mode awards.
-- One template per view code unless several views share one; {clause} is the
-- view's sanction clause, {valid} the family's valid-flag test.

-- The clause is the date alone (default 20000101) behind the template's own qsodate>=.
@MMPA
  Select qsodate,callsign,substr(time_on,1,4) As qsotime,band,mode,grid,itu,itu_calc from log
  where mm = 1 and grid<>'' and itu<>'' and qsodate>={clause} And band in ({Bands6to160with75})
  And {valid} Order by itu_calc,callsign,qsodate asc;

-- Continent awards AFSPA..SASPA: members 2 points, other stations 1 point unless
-- worked as a member on the continent. {inner} is the clause of the inner select.
@continent_spa
  Select min(qsodate) as qso,callsign_cut As callsign, qsodateformatted,{qsotime}
  As qsotime,band,mode,'KRV'||krvno as KRV,2 as pts  from log where{clause} krvno<>'99999'
  and cont={C} And band in ({Bands6to160with75}) And mm = 0 And {valid}
  Group by callsign_cut{br}union{br}Select min(qsodate) As qso,callsign_cut As callsign,
  qsodateformatted,{qsotime} As qsotime,band,mode,'' As KRV,1 As pts  from log
  where{clause} krvno='99999' And cont={C} And band in ({Bands6to160with75})
  And callsign_cut Not in (Select DISTINCT callsign_cut from log where{inner} krvno<>'99999'
  And cont={C} And band in ({Bands6to160with75}) And mm = 0 And {valid} Order by callsign_cut)
  And mm = 0 And {valid}  Group by callsign_cut order by Callsign_cut

-- Continent area awards ASDXA, SADXA: one row per area (first five characters of euarea).
@continent_dxa
  Select min(qsodate),callsign, qsodateformatted,{qsotime} As qsotime,band,mode,'KRV'||krvno
  as krv,substr(euarea,1,5) from log where{clause} krvno <> '99999' and cont={C} and euarea <> ''
  and qsodate >= 20060610 And band in ({Bands6to160with75}) and mm=0 And {valid}
  Group by substr(euarea,1,5) Order by substr(euarea,1,5),callsign,qsodate asc;

@AUPA
  Select min(qsodate),callsign_cut, qsodateformatted,{qsotime} As qsotime,band,mode,pfx,case
  when krvno<>'99999' then 'KRV'||krvno else '' end as krv,case when substr(area,1,2)='AU'
  and instr(callsign_cut,'/') = 0 then area when instr(callsign_cut,'/') <> 0
  and substr(pfx,-1,1)='0' then '' else 'AU0'||substr(pfx,-1,1) end as narea,case
  when krvno<>'99999' then '3' else '1' end as pts from log where{clause} dxcc = 'OE'
  and length(pfx)=3 and substr(narea,1,2)='AU' and band in ({Bands6to160with75}) And mm = 0
  And {valid} Group by narea||callsign_cut;

@EUSPA
  Select min(qsodate),callsign_cut As callsign, qsodateformatted,{qsotime} As qsotime,band,mode  from
  log where{clause} cont='EU' And band in ({Bands10to160with75}) And mm = 0 And {valid}
  Group by callsign_cut Order by callsign_cut,qsodate asc;

@OCDXA
  Select min(qsodate),callsign, qsodateformatted,{qsotime} As qsotime,band,mode,'KRV'||krvno
  as krv,euarea from log where{clause} krvno <> '99999' and cont='OC' and euarea <> ''
  and qsodate >= 20060610 And band in ({Bands6to160with75}) and mm=0 And {valid} Group by euarea
  Order by euarea,callsign,qsodate asc;

@ALBA
  Select qsodate,callsign, qsodateformatted,{qsotime} As qsotime,band,mode,wab, grid from log
  where{clause} dxcc='MM' And wab <>'' And band in ({Bands10to160with75}) And mm = 0 And {valid}
  Group by wab Order by wab,qsodate asc;

@BENELUX
  Select min(qsodate),callsign, qsodateformatted,{qsotime} As qsotime,band,mode,'KRV'||krvno
  as KRVNo,area from log where{clause} krvno <> '99999' And qsodate>=20060610
  AND dxcc in ('LX','PA','ON') and area not in('','????') AND substr(area,1,2) in ('BE','LX','NL')
  And band in ({Bands10to160with75}) And mm = 0 And {valid} Group by area
  Order by area,callsign,krvno,qsodate asc;

-- The six mode views of the award BQPA.
@psk_mode
  Select qsodate,callsign, qsodateformatted,{qsotime} As qsotime,band,mode,case
  when krvno <> '99999' then 'KRV'||krvno else '' end as KRVNo,case
  when krvno <> '99999' then {member} else {other} end as pts from log where{clause} mode = {mode}
  And band in ({Bands10to160with75}) And {valid} Order by callsign,krvno,qsodate asc;

@ARRPA
  Select qsodate,callsign,qsodateformatted,{qsotime} As qsotime,band,mode,'KRV'||krvno, case
  when state in ('A','K','T','Y') or substr(euarea,4,2) in ('CT','JY','SA','TM') then
  'Argentine Northwest' when state in ('H','G','P') or substr(euarea,4,2) in ('CC','FO','SE') then
  'Gran Chaco' when state in ('E','N','W') or substr(euarea,4,2) in ('CR','ER','MN') then
  'Mesopotamia' when state in ('D','F','J','M') or substr(euarea,4,2) in ('LR','MZ','SJ','SL') then
  'Cuyo' when state in ('B','C','L','S','X') or substr(euarea,4,2) in ('BA','CD','CF','LP','SF') then
  'Pampas' when state in ('Q','R','U','V','Z') or substr(euarea,4,2) in ('CH','NQ','RN','SC','TF')
  then 'Patagonia' end as regio from log where{clause} dxcc='LU' And krvno<>'99999' And (state<>''
  or euarea<>'') And band in ({Bands6to160with75}) And {valid} Group by regio Having regio not null
  Order by regio,qsodate asc;

@ARPPA
  Select min(qsodate),callsign,qsodateformatted,{qsotime} As qsotime,band,mode,'KRV'||krvno, case
  when state='A' or substr(euarea,4,2)='SA' then 'A'
  when state='B' or substr(euarea,4,2)='BA' then 'B'
  when state='C' or substr(euarea,4,2)='CF' then 'C'
  when state='D' or substr(euarea,4,2)='SL' then 'D'
  when state='E' or substr(euarea,4,2)='ER' then 'E'
  when state='F' or substr(euarea,4,2)='LR' then 'F'
  when state='G' or substr(euarea,4,2)='SE' then 'G'
  when state='H' or substr(euarea,4,2)='CC' then 'H'
  when state='J' or substr(euarea,4,2)='SJ' then 'J'
  when state='K' or substr(euarea,4,2)='CT' then 'K'
  when state='L' or substr(euarea,4,2)='LP' then 'L'
  when state='M' or substr(euarea,4,2)='MZ' then 'M'
  when state='N' or substr(euarea,4,2)='MN' then 'N'
  when state='P' or substr(euarea,4,2)='FO' then 'P'
  when state='Q' or substr(euarea,4,2)='NQ' then 'Q'
  when state='R' or substr(euarea,4,2)='RN' then 'R'
  when state='S' or substr(euarea,4,2)='SF' then 'S'
  when state='T' or substr(euarea,4,2)='TM' then 'T'
  when state='U' or substr(euarea,4,2)='CH' then 'U'
  when state='V' or substr(euarea,4,2)='TF' then 'V'
  when state='W' or substr(euarea,4,2)='CR' then 'W'
  when state='X' or substr(euarea,4,2)='CD' then 'X'
  when state='Y' or substr(euarea,4,2)='JY' then 'Y'
  when state='Z' or substr(euarea,4,2)='SC' then 'Z' end as regio from log where{clause} dxcc='LU'
  And krvno<>'99999' And (state<>'' or euarea<>'') And band in ({Bands6to160with75}) And {valid}
  Group by regio Having regio not null Order by regio,qsodate asc;

@ARDPA
  Select min(qsodate),callsign,qsodateformatted,{qsotime} As qsotime,band,mode,case
  when krvno <> '99999' then 'KRV'||krvno else '' end as KRVNo,euarea from log
  where{clause} dxcc = 'LU' And euarea<>'' And band in ({Bands6to160with75}) And {valid}
  Group by euarea Order by euarea,qsodate asc;

@BRRPA
  Select min(qsodate),callsign,qsodateformatted,{qsotime} As qsotime,band,mode,'KRV'||krvno, case
  when substr(euarea,4,2) in ('DF','GO','MS','MT') then 'Central West'
  when substr(euarea,4,2) in ('AL','BA','CE','MA','PB','PE','PI','RN','SE') then 'Northeast'
  when substr(euarea,4,2) in ('AC','AM','AP','RO','RR','PA','TO') then 'North'
  when substr(euarea,4,2) in ('ES','MG','RJ','SP') then 'Southeast'
  when substr(euarea,4,2) in ('PR','RS','SC') then 'South' end as regio from log
  where{clause} dxcc='PY' And krvno<>'99999' And euarea<>'' And band in ({Bands6to160with75})
  And {valid} Group by regio Having regio not null Order by regio,qsodate asc;

@BRSPA
  Select min(qsodate),callsign,qsodateformatted,{qsotime} As qsotime,band,mode,'KRV'||krvno,
  substr(euarea,4,2) from log where{clause} dxcc='PY' And krvno<>'99999' And euarea<>''
  And band in ({Bands6to160with75}) And {valid} Group by substr(euarea,4,2)
  Order by substr(euarea,4,2),qsodate asc;

-- Mesoregions (BRMERPA, n = 8) and microregions (BRMIRPA, n = 11): the first n characters of euarea.
@brazil_region
  Select min(qsodate),callsign,qsodateformatted,{qsotime} As qsotime,band,mode,case
  when krvno <> '99999' then 'KRV'||krvno else '' end as KRVNo,substr(euarea,1,{n}) from log
  where{clause} dxcc='PY' And euarea<>'' And band in ({Bands6to160with75}) And {valid}
  Group by substr(euarea,1,{n}) Having substr(euarea,1,{n}) not null
  Order by substr(euarea,1,{n}),qsodate asc;

@BRMPA
  Select min(qsodate),callsign,qsodateformatted,{qsotime} As qsotime,band,mode,case
  when krvno <> '99999' then 'KRV'||krvno else '' end as KRVNo,euarea from log
  where{clause} dxcc in ('PY','PY0A','PY0F','PY0M','PY0R','PY0T') And euarea<>''
  And band in ({Bands6to160with75}) And {valid} Group by euarea Having euarea not null
  Order by euarea,qsodate asc;

@BSA
  Select min(qsodate),callsign, qsodateformatted,{qsotime} As qsotime,band,mode,area, 'KRV'||krvno
  from log where{clause} krvno<>'99999' And qsodate>=20060610
  and area in
  ('DM01','DM02','DM04','DM05','DM06','DM07','DM08','DM11','DM12','DM13','DM14','DM15','ER01','ER02','ER10','ES01','ES02','ES04','ES06','ES07','ES14','ES15','ES16','FL05','FL07','FL09','FL10','FL14','FL16','FL17','FL18','FL19','FL20','FL21','GM24','GM33','LT03','LV13','LV16','LV17','LV18','LV26','LV28','LV29','LV32','LV33','PL01','PL03','PL07','RI01','RI02','RI03','SW01','SW02','SW03','SW04','SW06','SW10','SW11','SW12','SW14','SW15','SW16','SW18','SW20','SW21')
  And band in ({Bands10to160with75}) And mm = 0 And {valid} Group by area Order by area,qsodate asc;

-- Canadian provinces: one row per county of the province.
@canada_province
  Select min(qsodate),callsign, qsodateformatted,{qsotime} As qsotime,band,mode,cnty,grid,euarea
  from log where{clause} dxcc = 'VE' AND (state={P} OR euarea LIKE {Plike}) AND mm = 0
  And band in ({Bands6to160with75}) And {valid} Group by cnty having cnty<>''
  Order by cnty,qsodate asc;

@CANPA
  Select min(qsodate),callsign, qsodateformatted,{qsotime} As qsotime,band,mode,'KRV'||krvno
  as krv,case when state_calc <> '' then state_calc else state end as prov,grid from log
  where{clause} qsodate>=20060610 AND krvno <> '99999' AND dxcc = 'VE' AND mm = 0
  And band in ({Bands6to160with75}) And {valid} Group by prov having prov<>''
  Order by prov,qsodate asc;

@JAPA
  Select min(qsodate),callsign, qsodateformatted,{qsotime} As qsotime,band,mode,'KRV'||krvno
  as krv,case
  when substr(euarea,4,2)='HO' or state='01' then '01'
  when substr(euarea,4,2)='AO' or state='02' then '02'
  when substr(euarea,4,2)='IW' or state='03' then '03'
  when substr(euarea,4,2)='AK' or state='04' then '04'
  when substr(euarea,4,2)='YG' or state='05' then '05'
  when substr(euarea,4,2)='MG' or state='06' then '06'
  when substr(euarea,4,2)='FK' or state='07' then '07'
  when substr(euarea,4,2)='NI' or state='08' then '08'
  when substr(euarea,4,2)='NO' or state='09' then '09'
  when substr(euarea,4,2)='TO' or state='10' then '10'
  when substr(euarea,4,2)='KA' or state='11' then '11'
  when substr(euarea,4,2)='CH' or state='12' then '12'
  when substr(euarea,4,2)='ST' or state='13' then '13'
  when substr(euarea,4,2)='IB' or state='14' then '14'
  when substr(euarea,4,2)='TI' or state='15' then '15'
  when substr(euarea,4,2)='GU' or state='16' then '16'
  when substr(euarea,4,2)='YA' or state='17' then '17'
  when substr(euarea,4,2)='SH' or state='18' then '18'
  when substr(euarea,4,2)='GI' or state='19' then '19'
  when substr(euarea,4,2)='AI' or state='20' then '20'
  when substr(euarea,4,2)='MI' or state='21' then '21'
  when substr(euarea,4,2)='KY' or state='22' then '22'
  when substr(euarea,4,2)='SG' or state='23' then '23'
  when substr(euarea,4,2)='NA' or state='24' then '24'
  when substr(euarea,4,2)='OS' or state='25' then '25'
  when substr(euarea,4,2)='WA' or state='26' then '26'
  when substr(euarea,4,2)='HY' or state='27' then '27'
  when substr(euarea,4,2)='TY' or state='28' then '28'
  when substr(euarea,4,2)='FI' or state='29' then '29'
  when substr(euarea,4,2)='IS' or state='30' then '30'
  when substr(euarea,4,2)='OK' or state='31' then '31'
  when substr(euarea,4,2)='SM' or state='32' then '32'
  when substr(euarea,4,2)='YM' or state='33' then '33'
  when substr(euarea,4,2)='TT' or state='34' then '34'
  when substr(euarea,4,2)='HI' or state='35' then '35'
  when substr(euarea,4,2)='KG' or state='36' then '36'
  when substr(euarea,4,2)='TK' or state='37' then '37'
  when substr(euarea,4,2)='EH' or state='38' then '38'
  when substr(euarea,4,2)='KO' or state='39' then '39'
  when substr(euarea,4,2)='FU' or state='40' then '40'
  when substr(euarea,4,2)='SA' or state='41' then '41'
  when substr(euarea,4,2)='NG' or state='42' then '42'
  when substr(euarea,4,2)='KU' or state='43' then '43'
  when substr(euarea,4,2)='OI' or state='44' then '44'
  when substr(euarea,4,2)='MY' or state='45' then '45'
  when substr(euarea,4,2)='KS' or state='46' then '46'
  when substr(euarea,4,2)='OW' or state='47' then '47' end as states,grid from log
  where{clause} qsodate>=20060610 AND krvno <> '99999' AND dxcc = 'JA' AND mm = 0
  And band in ({Bands6to160with75}) And {valid} Group by states having states<>'';

@JMPA
  Select min(qsodate),callsign, qsodateformatted,{qsotime} As qsotime,band,mode,euarea,grid from log
  where{clause} dxcc = 'JA' AND euarea<>'' AND mm = 0 And band in ({Bands6to160with75}) And {valid}
  Group by euarea;

@CESA
  Select qsodate,callsign, qsodateformatted,{qsotime} As qsotime,band,mode from log
  where{clause} callsign_cut = {KrvCesaStationCall} And band in
  ('10M','15M','20M','30M','40M','75M','80M') And mm = 0 And qsodate >= 20080103
  Order by band,qsodate asc;

@CORSICA
  Select qsodate,callsign, qsodateformatted,{qsotime} As qsotime,band,mode,case
  when krvno<>'99999' then 'KRV'||krvno else '' end as krv,grid,substr(euarea,1,5) from log
  where{clause} dxcc = 'TK' and substr(euarea,1,5) in ('FR.CS','FR.HC') AND qsodate >=20060610
  And band in ({Bands10to160with75}) AND mm = 0 And {valid} Group by substr(euarea,1,5)
  Order by substr(euarea,1,5),callsign,qsodate asc;

-- Croatian prefixes CPPA: at most three stations per prefix 9A0..9A9, then three
-- joker stations with a prefix of four or more characters; the parts are joined by union_all.
@cppa_prefix
  Select * From (Select qsodate,callsign, qsodateformatted,{qsotime} As qsotime,band,mode,pfx from log
  where{clause} pfx = {pfx} And band in ({Bands10to160with75}) And valid_cdg = 1 and {valid}
  Group by callsign_cut Order by qsodate,callsign_cut asc Limit 3)

@union_all
  {br}union all{br}

@cppa_joker
  Select * From (Select qsodate,callsign, qsodateformatted,{qsotime}
  As qsotime,band,mode,'Joker '||pfx as pfx from log where{clause} dxcc = '9A' and length(pfx)>=4
  And band in ({Bands10to160with75}) And valid_cdg = 1 and {valid} Group by callsign_cut
  Order by qsodate,callsign_cut asc Limit 3) Order by pfx,qsodate,callsign asc

@CZPA
  Select min(qsodate),callsign_cut, qsodateformatted,{qsotime} As qsotime,band,mode,area,case
  when cast(substr(area,-2,2) as INTERGER) between 1 and 9 then '25' else '0' end as okbo,case
  when cast(substr(area,-2,2) as INTERGER) between 10
  and 14 then '50' else '0' end as okmom,'KRV'||krvno as KRV  from log
  where{clause} substr(area,1,2) = 'CZ' and krvno<>'99999' and qsodate>=20060610
  And band in ({Bands6to160with75}) And {valid} Group by area||callsign_cut;

@CQPSK
  Select min(qsodate),callsign, qsodateformatted,{qsotime} As qsotime,band,mode,cq_calc as cq,grid
  from log where{clause} cq_calc <> '' and grid <> '' AND mm = 0 And qsodate >=20000101
  And band in ('2M','4M','6M','10M','12M','15M','17M','20M','30M','40M','60M','75M','80M','160M')
  And {valid} Group by cq_calc;

@CRUMB
  Select qsodate,callsign, qsodateformatted,{qsotime} As qsotime,band,mode,dxcc from log
  where{clause} cast(tx_pwr as INTEGER) > '0' and cast(tx_pwr as INTEGER) <= '5' AND mm = 0
  And qsodate >=20000101 And dxcc <>'' And band in ({Bands10to160with75}) And {valid} Group by dxcc
  Order by dxcc,qsodate asc;
