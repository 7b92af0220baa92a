-- FT8DMC award views: entity, zone and area lists; prefix, call-area, island,
-- grid and member lists; station lists. {bands} is a band condition written by
-- the program ("band in (...)" or "band = '20M'"), {E} an entity, {C} a
-- continent, {list} an entity list.

-- Entities of one continent: AAA, WAAC, WAOA, WASA, WANA.
@continent
  Select min(qsodate),callsign, qsodateformatted,{qsotime} As qsotime,band,mode,dxccdmc from log
  where{clause} contdmc = {C}  and {bands} And mm=0  And {valid} Group by dxccdmc
  Order by dxccdmc,qsodate asc;

-- All entities: OHCA, OHCAWARC and one view per band.
@ohca
  Select min(qsodate),callsign_cut, qsodateformatted,{qsotime} As qsotime,band,mode,dxccdmc from log
  where{clause} dxccdmc not in ('','1B','D1') And {bands} and mm=0 And {valid} Group by dxccdmc
  Order by dxccdmc,qsodate asc;

@CA
  Select min(qsodate),callsign_cut, qsodateformatted,{qsotime} As qsotime,band,mode,dxccdmc from log
  where{clause} dxccdmc not in ('','1B','D1') And band in ('6M','10M','12M','15M','17M','20M','30M','40M','80M','160M')
  and mm=0 And {valid} Group by band,dxccdmc Order by band,dxccdmc,qsodate asc;

-- At most 100 entities on each of the five bands.
@ohca5band_slice
  Select * From (Select qsodate,callsign_cut, qsodateformatted,{qsotime} As qsotime,band,mode,dxccdmc from log
  where{clause} dxccdmc not in ('','1B','D1') And {bands} and mm=0 And {valid} Group by dxccdmc LIMIT 100)

@union_all
  {br}UNION ALL{br}

@ohca5band_order
  {sp}Order by dxccdmc,qsodate asc;

-- Entities of a fixed list on any band: WFOSA, WCARA.
@entity_list
  Select min(qsodate),callsign, qsodateformatted,{qsotime} As qsotime,band,mode,dxccdmc from log
  where{clause} dxccdmc in {list} and mm=0 And {valid} Group by dxccdmc Order by dxccdmc,qsodate asc;

@wcara_band
  Select min(qsodate),callsign, qsodateformatted,{qsotime} As qsotime,band,mode,dxccdmc from log
  where{clause} {bands} AND dxccdmc in {list} and mm=0 And {valid} Group by dxccdmc
  Order by dxccdmc,qsodate asc;

-- TCAN, TCAP.
@entity_list_from
  Select min(qsodate),callsign, qsodateformatted,{qsotime} As qsotime,band,mode,dxccdmc FROM log
  where{clause} dxccdmc IN {list} and mm=0 And {valid} Group by dxccdmc Order by dxccdmc,qsodate asc;

@ALA
  Select min(qsodate),callsign, qsodateformatted,{qsotime} As qsotime,band,mode,dxccdmc FROM log
  where{clause} dxccdmc in {arab} AND mm = 0 And band in ({Bands23cmTo160}) And {valid} Group by dxccdmc
  Order by dxccdmc,qsodate asc;

@WLCA
  Select min(qsodate),callsign, qsodateformatted,{qsotime} As qsotime,band,mode,dxccdmc from log
  where{clause} dxccdmc IN ('1A','1S','3A','3B6','3B9','3C0','3D2/c','3D2/r','3Y/b','3Y/p','4U1I','4U1U','8P','8Q','9H','9V','A3','A9','BS7','BV9P','C2','C3','CE0X','CE0Y','CE0Z','CT3','CY0','CY9','E5/n','E5/s','E6','EA9','FH','FJ','FK/c','FO0/a','FO0/c','FP','FS','FR/g','FR/j','FR/t','FT/w','FT/z','FW','MD','MJ','MU','H40','HB0','HK0/a','HK0/m','HV','J3','J6','J7','J8','JD/m','JD/o','JX','KG4','KH0','KH1','KH2','KH3','KH4','KH5','KH7K','KH8','KH8/s','KH9','KP1','KP2','KP5','OJ0','P4','PJ2','PJ4','PJ5','PJ7','PY0F','PY0S','PY0T','S7','S9','SV/A','T2','T30','T31','T32','T33','T7','T8','TI9','V2','V4','V6','V7','VK0M','VK0H','VK9C','VK9L','VK9M','VK9N','VK9W','VK9X','VP2E','VP2M','VP2V','VP5','VP6/d','VP6','VP8/s','VP8/sh','VP8/o','VP9','VQ9','VU7','XF4','XX9','YV0','ZB','ZC','ZD7','ZD8','ZD9','ZF','ZK3','ZL7','ZL8','ZL9','ZS8')
  And mm=0  And {valid} Group by dxccdmc Order by dxccdmc,qsodate asc;

@WSA
  Select qsodate,callsign_cut, qsodateformatted,{qsotime} As qsotime,band,mode,dxccdmc from log
  where{clause} dxccdmc <> '' And band = '60M' And mm = 0 And {valid} Group by dxccdmc
  Order by dxccdmc,qsodate asc;

@WAE
  Select min(qsodate),callsign, qsodateformatted,{qsotime} As qsotime,band,mode,waedmc as wae from log
  where{clause} waedmc not in ('','UA9')  and band in ('2M','6M','10M','12M','15M','17M','20M','30M','40M','60M','75M','80M','160M')
  And mm=0 And {valid} Group by waedmc Order by waedmc,qsodate asc;

@WSOHCA
  Select min(qsodate),callsign, qsodateformatted,{qsotime} As qsotime,band,mode,dxccdmc,satname FROM log
  where{clause} satname = 'QO-100' AND band = '13CM' AND mm = 0 And {valid} Group by dxccdmc
  Order by dxccdmc,qsodate asc;

-- Regional lists; "dx" merges several prefixes into one counted entity.
@WR1A
  Select min(qsodate),callsign, qsodateformatted,{qsotime} As qsotime,band,mode,CASE WHEN substr(dxccdmc,1,1) =
  'M' THEN 'M' WHEN dxccdmc in ('UA','UA2','UA9','R1FJ') THEN 'UA' WHEN substr(dxccdmc,1,2) = 'EA' THEN 'EA' ELSE
  dxccdmc END AS dx FROM log where{clause} dx in
  ('C3','OE','ON','E7','9A','5B','OZ','ES','OH','F','DL','SV','HA','TF','EI','I','YL','HB0','LY','LX','9H','3A','PA','LA','CT','T7','S5','EA','SM','HB','TA','M','HV','ZA','EK','4J','EU','LZ','OK','4L','UN','EX','ER','Z6','Z3','SP','YO','UA','YU','OM','EY','EZ','UR','UK','7X','D2','TY','A2','XT','9U','D4','TJ','TL','TT','D6','TN','TU','9Q','J2','SU','3C','E3','3DA','ET','TR','C5','9G','3X','J5','5Z','7P','EL','5A','5R','7Q','TZ','5T','3B8','CN','C9','V5','5U','5N','9X','S9','6W','S7','9L','T5','ZS','Z8','ST','5H','5V','3V','5X','9J','Z2')
  And mm = 0 And band in ({Bands23cmTo160}) AND swl=0 And {valid} Group by dx Order by dx,qsodate asc;

@WR2A
  Select min(qsodate),callsign, qsodateformatted,{qsotime} As qsotime,band,mode,CASE WHEN dxccdmc in
  ('K','KL','KH6') THEN 'K' ELSE dxccdmc END AS dx FROM log where{clause} dx in
  ('V2','LU','C6','8P','V3','CP','PY','VE','CE','HK','TI','CM','J7','HI','HC','YS','J3','TG','8R','HH','HR','6Y','XE','YN','HP','ZP','OA','V4','J6','J8','PZ','9Y','K','CX','YV')
  AND mm = 0 And band in ({Bands23cmTo160}) AND swl=0 And {valid} Group by dx Order by dx,qsodate asc;

@WR3A
  Select min(qsodate),callsign, qsodateformatted,{qsotime} As qsotime,band,mode,CASE WHEN substr(dxccdmc,1,2) =
  '9M' THEN '9M' WHEN substr(dxccdmc,1,2) = 'T3' THEN 'T3' ELSE dxccdmc END AS dx  FROM log where{clause} dx in
  ('YA','VK','A9','S2','A5','V8','XU','BY','P5','3D2','VU','YB','EP','YI','4X','JA','JY','T3','HL','9K','XW','OD','9M','8Q','V7','V6','JT','XZ','C2','9N','ZL','A4','AP','P2','DU','A7','5W','HZ','9V','H4','4S','YK','HS','4W','A3','T2','A6','YJ','3W','7O')
  And mm = 0 And band in ({Bands23cmTo160})  AND swl=0 And {valid} Group by dx Order by dx,qsodate asc;

-- United States: the computed state, else the logged one; a six-character locator.
-- {group}: "states" (one row per state) or "states,band".
@us_states
  Select min(qsodate),callsign, qsodateformatted,{qsotime} As qsotime,band,mode,case when state_calc <> '' then
  state_calc else state end as states,grid from log where{clause} dxccdmc in ('K','KH6','KL') AND states in
  ('AL','AK','AZ','AR','CA','CO','CT','DE','FL','GA','HI','ID','IL','IN','IA','KS','KY','LA','ME','MD','MA','MI','MN','MS','MO','MT','NE','NV','NH','NJ','NM','NY','NC','ND','OH','OK','OR','PA','RI','SC','SD','TN','TX','UT','VT','VA','WA','WV','WI','WY')
  and Length(states) = 2 and Length(grid) = 6 AND mm = 0 And {bands} And {valid} Group by {group};

-- CQ zones: WAZ-WAZ and one view per band.
@cq_zones
  Select min(qsodate),callsign, qsodateformatted,{qsotime} As qsotime,band,mode,grid,cq_calc as cq from log
  where{clause} cq_calc<>'' and grid<>'' AND mm = 0 And {bands} And {valid} Group by cq_calc
  Order by cq_calc,qsodate asc;

-- Argentine provinces: WARA and one view per band.
@ar_provinces
  Select min(qsodate),callsign, qsodateformatted,{qsotime} As qsotime,band,mode,state FROM log where{clause}
  length(state) = 1 AND dxccdmc IN ('LU','CE9') AND state IN
  ('A','B','C','D','E','F','G','H','J','K','L','M','N','P','Q','R','S','T','U','V','W','X','Y','Z','*') AND mm = 0
  And {bands} And {valid} Group by state Order by state,qsodate asc;

@WBS
  Select min(qsodate),callsign, qsodateformatted,{qsotime} As qsotime,band,mode,state from log where {clause}
  LENGTH(state)=2 AND state in
  ('AC','AL','AM','AP','BA','CE','DF','ES','GO','MA','MG','MS','MT','PA','PB','PE','PI','PR','RJ','RN','RO','RR','RS','SC','SE','SP','TO')
  AND dxccdmc = 'PY' And band in ({Bands23cmTo160}) AND mm=0 And {valid} Group by state
  Order by state,callsign,qsodate asc;

@WCPT
  Select min(qsodate),callsign, qsodateformatted,{qsotime} As qsotime,band,mode,Case when state_calc <> '' then
  state_calc Else state End As nstate,grid from log where{clause} dxcc = 'VE' and nstate in
  ('AB','BC','MB','NB','NL','NS','ON','PE','QC','SK','NT','YT','NU') And error_state Not Like '%Pfx-Prov%' And
  mm = 0 And {valid} Group by nstate having nstate<>'' Order by nstate,qsodate asc;

-- Areas from the area code in ft8area: Italy (WAIPA), India (WIPA), China (WCPA).
@it_areas
  Select min(qsodate),callsign, qsodateformatted,{qsotime} As qsotime,band,mode,substr(ft8area,3,2) as fta from log
  where {clause} substr(ft8area,1,2) = 'IT' And {bands} AND fta in
  ('AG','AL','AN','AO','AR','AP','AT','AV','BA','BT','BL','BN','BG','BI','BO','BZ','BS','BR','CA','CL','CB','CE','CT','CZ','CH','CO','CS','CR','KR','CN','EN','FM','FE','FI','FG','FC','FR','GE','GO','GR','IM','IS','AQ','SP','LT','LE','LC','LI','LO','LU','MC','MN','MS','MT','ME','MI','MO','MB','NA','NO','NU','OR','PD','PA','PR','PV','PG','PU','PE','PC','PI','PT','PN','PZ','PO','RG','RA','RC','RE','RI','RN','RM','RO','SA','SS','SV','SI','SR','SO','SU','TA','TE','TR','TO','TP','TN','TV','TS','UD','VA','VE','VB','VC','VR','VV','VI','VT')
  AND mm=0 And {valid} Group by fta Order by fta,callsign,qsodate asc;

@in_areas
  Select min(qsodate) as qsodate,callsign, qsodateformatted,{qsotime} As qsotime,band,mode,substr(ft8area,3,2) as
  fta from log where{clause} substr(ft8area,1,2) = 'IN' And {bands} AND fta in
  ('AC','BA','BB','BT','BE','JT','KT','ST','JI','KI','NT','GO','JK','JA','LA','MA','KU','MU','SA','SU','PA','RI','KR','SG','KS','SN','SS','JB','KB','NB','PB','SR','SB','YO')
  AND mm=0 And {valid} Group by fta Order by fta,callsign,qsodate asc;

@cn_areas
  Select min(qsodate),callsign, qsodateformatted,{qsotime} As qsotime,band,mode,substr(ft8area,3,2) as fta from log
  where {clause} dxccdmc = 'BY' AND substr(ft8area,1,2) = 'CN' And {bands} AND fta in
  ('AN','BE','CH','FU','GA','GD','GU','GZ','HA','HB','HE','HI','HN','HU','IM','JG','JI','JN','LI','NH','QI','SA','SD','SH','SI','SX','TB','TI','XU','YU','ZH')
  AND mm=0 And {valid} Group by fta Order by fta,callsign,qsodate asc;

-- Prefixes: WPX and one view per band.
@prefixes
  Select min(qsodate),callsign, qsodateformatted,{qsotime} As qsotime,band,mode,pfx FROM log where{clause}
  pfx <> '' and dxccdmc <> '' And {bands} And mm = 0 And {valid} Group by pfx Order by pfx asc;

@WAIA
  Select min(qsodate),callsign, qsodateformatted,{qsotime} As qsotime,band,mode,pfx FROM log where{clause}
  Length(pfx) = 3 AND dxccdmc = 'YB' AND mm = 0 And band in ('6M','10M','12M','15M','17M','20M','30M','40M','80M','160M')
  And {valid} Group by band,pfx Order by cast(band As INTEGER) desc,pfx asc;

@waia_band
  Select min(qsodate),callsign, qsodateformatted,{qsotime} As qsotime,band,mode,pfx FROM log where{clause}
  Length(pfx) = 3 AND dxccdmc = 'YB' AND mm = 0 And {bands} And {valid} Group by band,pfx Order by pfx asc;

-- Prefixes of one entity: WBPA, WCP and one view per band.
@entity_prefixes
  Select min(qsodate),callsign, qsodateformatted,{qsotime} As qsotime,band,mode,pfx FROM log where{clause}
  dxccdmc = {E} AND mm = 0 And {bands} And {valid} Group by pfx Order by pfx,qsodate asc;

-- Prefixes by the entity prefix dxcc: WPPA (Portugal), WAMP (Morocco) and their bands.
@dxcc_prefixes
  Select qsodate,callsign, qsodateformatted,{qsotime} As qsotime,band,mode,pfx from log where{clause}
  {dxcc} And {bands} and mm=0 And {valid} Group by pfx Order by pfx,qsodate asc;

@WTPA
  Select qsodate,callsign, qsodateformatted,{qsotime} As qsotime,band,mode,pfx FROM log where{clause}
  dxccdmc = 'BV' AND mm = 0 And band in ({Bands23cmTo160}) And {valid} Group by pfx Order by pfx,qsodate asc;

@ALPA
  Select min(qsodate),callsign, qsodateformatted,{qsotime} As qsotime,band,mode,pfx FROM log where{clause}
  dxccdmc in {arab} AND mm = 0 And band in ({Bands23cmTo160}) And {valid} Group by pfx Order by pfx,qsodate asc;

@AALPA
  Select min(qsodate),callsign, qsodateformatted,{qsotime} As qsotime,band,mode,pfx FROM log where{clause}
  dxccdmc IN {africanArab} AND mm = 0 And band in ({Bands23cmTo160with75}) And {valid} Group by pfx
  Order by pfx,qsodate asc;

@WRPA
  Select qsodate,callsign, qsodateformatted,{qsotime} As qsotime,band,mode,pfx from log where{clause}
  substr(dxcc,1,2) in ('UA','R1') And not instr(callsign,'-') And band in ({Bands6to160}) and mm=0 And {valid}
  Group by pfx Order by pfx,callsign,qsodate asc;

@WATCA
  Select min(qsodate),callsign, qsodateformatted,{qsotime} As qsotime,band,mode,'HS'||substr(pfx,-1) as px FROM log
  where{clause} length(pfx)= 3 AND dxccdmc = 'HS' AND mm = 0 And band in ({Bands6to160}) And {valid} Group by px
  Order by px,qsodate asc;

@WIA
  Select min(qsodate),callsign, qsodateformatted,{qsotime} As qsotime,band,mode,iota,grid from log where{clause}
  iota <>'' and substr(callsign,1,4)<>'SV3/' And band in ({Bands23cmTo160with75}) And mm=0 And {valid}
  Group by iota Order by iota,callsign,qsodate asc;

@BIA
  Select min(qsodate),callsign, qsodateformatted,{qsotime} As qsotime,band,mode,iota from log where{clause}
  iota <>'' and iota IN (Select loc from GBIOTA) And band in ({Bands23cmTo160with75}) And mm=0 And {valid}
  Group by iota Order by iota,callsign,qsodate asc;

@GIA
  Select min(qsodate),callsign, qsodateformatted,{qsotime} As qsotime,band,mode,iota from log where{clause}
  iota IN ('EU-042','EU-047','EU-057','EU-127','EU-128','EU-129') AND dxccdmc='DL' And band in ({Bands23cmTo160})
  And mm=0 And {valid} Group by iota Order by iota,callsign,qsodate asc;

@WIIA
  Select min(qsodate),callsign, qsodateformatted,{qsotime} As qsotime,band,mode,iota FROM log where{clause}
  ybiota = 1 AND dxccdmc = 'YB' AND mm = 0 And band in ('6M','10M','12M','15M','17M','20M','30M','40M','80M','160M')
  And {valid} Group by iota Order by iota,qsodate asc;

@wiia_band
  Select min(qsodate),callsign, qsodateformatted,{qsotime} As qsotime,band,mode,iota FROM log where{clause}
  ybiota = 1 AND dxccdmc = 'YB' AND {bands} AND mm = 0 And {valid} Group by iota Order by iota,qsodate asc;

-- Grid squares: WGA and WVGA2, WVGA4, WVGA6.
@grid_squares
  Select min(qsodate),callsign, qsodateformatted,{qsotime} As qsotime,band,mode,substr(grid,1,4) as grid1 from log
  where{clause} grid1 Not in ('','AA00','JJ00','RR73') And {bands} And {valid} Group by grid1
  Order by grid1,qsodate asc;

@ZLGS
  Select qsodate,callsign, qsodateformatted,{qsotime} As qsotime,band,mode,substr(grid,1,4) as grid from log
  where{clause} dxccdmc = 'ZL' and substr(grid,1,4) in (Select loc from ZLloc) And band in ({Bands6to160}) and
  mm=0 And {valid} Group by substr(grid,1,4) Order by grid,qsodate asc;

@WAJGS
  Select qsodate,callsign, qsodateformatted,{qsotime} As qsotime,band,mode,substr(grid,1,4) as grid from log
  where{clause} dxccdmc IN ('JA','JD/o') and substr(grid,1,4) in (Select loc from JAloc) And band in
  ({Bands6to160}) and mm=0 And {valid} Group by substr(grid,1,4) Order by grid,qsodate asc;

@WUGSA
  Select min(qsodate),callsign_cut, qsodateformatted,{qsotime} As qsotime,band,mode,substr(grid,1,4) from log
  where{clause} substr(grid,1,4) in (Select loc from USloc) and dxcc in ('K','KL','KH6') And band in
  ({Bands23cmTo160}) And mm=0 And {valid} Group by substr(grid,1,4) Order by substr(grid,1,4),qsodate asc;

@WAMA
  Select min(qsodate),callsign, qsodateformatted,{qsotime} As qsotime,band,mode,'FT8DMC # '||ft8dmcno as no from log
  where{clause} ft8dmcno<>'99999' And band in ({Bands23cmTo160}) And {valid} Group by ft8dmcno
  Order by ft8dmcno,qsodate asc;

-- Stations of one country, 23 cm to 160 m with 75 m.
@country_stations
  Select min(qsodate),callsign, qsodateformatted,{qsotime} As qsotime,band,mode,dxccdmc FROM log where{clause}
  dxccdmc = {E} AND mm = 0 And band in ({Bands23cmTo160with75}) And {valid} Group by callsign_cut
  Order by callsign_cut,qsodate asc;

-- Stations of one country by callsign_cut, 23 cm to 160 m.
@country_cut
  Select min(qsodate),callsign_cut, qsodateformatted,{qsotime} As qsotime,band,mode from log where{clause}
  dxccdmc = {E} And band in ({Bands23cmTo160}) and mm=0 And {valid} Group by callsign_cut
  Order by callsign_cut,qsodate asc;

-- Stations of one country on any band.
@country_any_band
  Select min(qsodate),callsign, qsodateformatted,{qsotime} As qsotime,band,mode from log where{clause}
  dxccdmc = {E} And mm=0  And {valid} Group by callsign_cut Order by callsign_cut,qsodate asc;

-- Stations of one country, 2 m to 160 m without 4 m.
@country_2_to_160
  Select min(qsodate),callsign, qsodateformatted,{qsotime} As qsotime,band,mode from log where{clause}
  dxccdmc = {E}  and band in ('2M','6M','10M','12M','15M','17M','20M','30M','40M','60M','80M','160M') And mm=0
  And {valid} Group by callsign_cut Order by callsign_cut,qsodate asc;

@MORSA
  Select min(qsodate),callsign, qsodateformatted,{qsotime} As qsotime,band,mode FROM log where{clause}
  dxccdmc = 'CN' AND mm = 0 And band in ({Bands23cmTo160with75}) And {valid} Group by callsign_cut
  Order by callsign_cut,qsodate asc;

@AUSA
  Select qsodate,callsign_cut, qsodateformatted,{qsotime} As qsotime,band,mode from log where{clause}
  dxccdmc = 'OE' And band in ({Bands23cmTo160}) and mm=0 And {valid} Group by callsign_cut
  Order by callsign_cut,qsodate asc;

@WAISA
  Select qsodate,callsign_cut, qsodateformatted,{qsotime} As qsotime,band,mode,dxccdmc from log where{clause}
  dxccdmc = 'YB' And band in ({Bands23cmTo160}) and mm=0 And {valid} Group by callsign_cut
  Order by callsign_cut,qsodate asc;

@WALSA
  Select min(qsodate),callsign_cut, qsodateformatted,{qsotime} As qsotime,band,mode,grid from log where{clause}
  dxccdmc = 'KL' And band in ({Bands23cmTo160}) and mm=0 And {valid} Group by callsign_cut
  Order by callsign_cut,qsodate asc;

@BSC
  Select min(qsodate),callsign, qsodateformatted,{qsotime} As qsotime,band,mode FROM log where{clause}
  substr(pfx,1,3) = 'A91' AND dxccdmc = 'A9' AND mm = 0 And band in ({Bands23cmTo160with75}) And {valid}
  Group by callsign_cut Order by callsign_cut,qsodate asc;

-- Stations without "-" in the call: JSA, CHISA (one country), AFSA, ASSA, EUSA (a continent).
@country_no_hyphen
  Select qsodate,callsign_cut, qsodateformatted,{qsotime} As qsotime,band,mode from log where{clause}
  dxccdmc = {E} And not instr(callsign,'-') And band in ({Bands23cmTo160}) and mm=0 And {valid}
  Group by callsign_cut Order by callsign_cut,qsodate asc;

@continent_no_hyphen
  Select qsodate,callsign_cut, qsodateformatted,{qsotime} As qsotime,band,mode,dxccdmc from log where{clause}
  contdmc = {C} And not instr(callsign,'-') And band in ({Bands23cmTo160}) and mm=0 And {valid}
  Group by callsign_cut Order by callsign_cut,qsodate asc;

@WUSSA
  Select qsodate,callsign_cut, qsodateformatted,{qsotime} As qsotime,band,mode from log where{clause}
  dxccdmc IN ('K','KH6','KL') And not instr(callsign,'-') And band in ({Bands23cmTo160}) and mm=0 And {valid}
  Group by callsign_cut Order by callsign_cut,qsodate asc;

@WAASA
  Select qsodate,callsign_cut, qsodateformatted,{qsotime} As qsotime,band,mode,CASE WHEN dxccdmc in ('9M2','9M8')
  THEN '9M' ELSE dxccdmc END AS dx from log where{clause} dx IN
  ('3W','9M','9V','DU','HS','V8','XU','XW','XZ','YB') And not instr(callsign,'-') And band in ({Bands23cmTo160})
  and mm=0 And {valid} Group by callsign_cut Order by callsign_cut,qsodate asc;

@WGSA
  Select min(qsodate),callsign_cut, qsodateformatted,{qsotime} As qsotime,band,mode from log where{clause}
  dxccdmc IN ('SV','SV5','SV9') And band in ({Bands23cmTo160}) and mm=0 And {valid} Group by callsign_cut
  Order by callsign_cut,qsodate asc;

@AALA
  Select min(qsodate),callsign, qsodateformatted,{qsotime} As qsotime,band,mode,dxccdmc FROM log where{clause}
  dxccdmc IN {africanArab} AND mm = 0 And band in ({Bands23cmTo160with75}) And {valid} Group by callsign_cut
  Order by callsign_cut,qsodate asc;

@WACEA
  Select min(qsodate),callsign, qsodateformatted,{qsotime} As qsotime,band,mode,dxccdmc FROM log where{clause}
  dxccdmc IN
  ('6Y','8P','9Y','C6','CM','FG','FJ','FM','FS','HH','HI','HP','HR','J3','J6','J7','J8','HK0/a','KG4','KP1','KP2','KP4','KP5','P4','PJ2','PJ4','PJ5','PJ7','TG','TI','V2','V3','V4','VP2E','VP2M','VP2V','VP5','VP9','YN','YS','YV0','ZF')
  And band in ({Bands23cmTo160}) and mm=0 And {valid} Group by callsign_cut Order by callsign_cut,qsodate asc;

@WOSA
  Select min(qsodate),callsign, qsodateformatted,{qsotime} As qsotime,band,mode from log where{clause}
  contdmc = 'OC'  and band in ('2M','6M','10M','12M','15M','17M','20M','30M','40M','60M','80M','160M') And mm=0
  And {valid} Group by callsign Order by callsign,qsodate asc;

-- Stations by the bare call: WDRS, WNSA and their bands.
@bare_stations
  Select min(qsodate),callsign, qsodateformatted,{qsotime} As qsotime,band,mode from log where{clause}
  dxccdmc = {E}  and {bands} And mm=0  And {valid} Group by callsign_bare Order by callsign_bare,qsodate asc;

-- Stations by the entity prefix dxcc: WKSA, WTSA, WPSA and their bands.
@dxcc_stations
  Select min(qsodate),callsign_cut, qsodateformatted,{qsotime} As qsotime,band,mode from log where{clause}
  {dxcc} And {bands} and mm=0 And {valid} Group by callsign_cut Order by callsign_cut,qsodate asc;

-- Portable (WPS) and mobile (WMS) stations; no maritime-mobile test.
@portable
  Select min(qsodate),callsign, qsodateformatted,{qsotime} As qsotime,band,mode from log where{clause}
  substr(callsign,-2) = '/P' And {bands} And {valid} Group by callsign Order by callsign,qsodate asc;

@mobile
  Select min(qsodate),callsign, qsodateformatted,{qsotime} As qsotime,band,mode from log where{clause}
  substr(callsign,-2,2) = '/M' And {bands} And {valid} Group by callsign Order by callsign,qsodate asc;

@WRSA
  Select qsodate,callsign_cut, qsodateformatted,{qsotime} As qsotime,band,mode from log where{clause}
  substr(dxcc,1,2) in ('UA','R1') And not instr(callsign,'-') And band in ({Bands6to160}) and mm=0 And {valid}
  Group by callsign_cut Order by callsign_cut,qsodate asc;

@WSAT
  Select min(qsodate),callsign, qsodateformatted,{qsotime} As qsotime,band,mode,satname FROM log where{clause}
  satname = 'QO-100' AND band = '13CM' AND mm = 0 And {valid} Group by callsign_cut Order by callsign_cut,qsodate asc;

@WMMS
  Select min(qsodate),callsign, qsodateformatted,{qsotime} As qsotime,band,mode from log where{clause} mm=1  And
  {valid} Group by callsign Order by callsign,qsodate asc;

-- The text constants compare as numbers (the cast gives the column integer affinity).
@WQRPA
  Select qsodate,callsign, qsodateformatted,{qsotime} As qsotime,band,mode,dxcc from log where{clause}
  cast(rx_pwr as INTEGER) > '0' and cast(rx_pwr as INTEGER) <= '5' AND mm = 0 And band in ({Bands2to160}) And
  {valid} Group by callsign_bare Order by callsign_bare,qsodate asc;

@WAICS
  Select min(qsodate),callsign, qsodateformatted,{qsotime} As qsotime,band,mode FROM log where{clause}
  substr(pfx,1,2)='IQ' and dxccdmc IN ('I','IS') AND mm = 0 And {valid} Group by callsign_bare
  Order by callsign_bare,qsodate asc;
