-- AGB award views: the mode and region awards (all bands and per band), the
-- area awards and CQ-zone awards (all modes, per mode, per band), the member,
-- zodiac and activation-day awards. {clause} is the award's one sanction clause,
-- shared by all its views; {mode} and {band} are quoted texts.

-- Mode and region awards. The all-band views group per band as well.
@mode_continent
  Select {first},callsign, qsodateformatted,{qsotime} As qsotime,band,mode,dxccdmc from log
  where{clause} mode = {mode} AND contdmc = {C} And mm=0  And valid_agb = 1
  Group by callsign_cut, dxccdmc, band Order by {order}

@mode_continent_band
  Select min(qsodate),callsign, qsodateformatted,{qsotime} As qsotime,band,mode,dxccdmc from log
  where{clause} mode = {mode} AND contdmc = {C}  and band = {band} And mm=0  And valid_agb = 1
  Group by callsign_cut, dxccdmc Order by dxccdmc,callsign_cut,qsodate asc;

@mode_world
  Select {first},callsign, qsodateformatted,{qsotime} As qsotime,band,mode,dxccdmc,contdmc from log
  where{clause} mode = {mode} And mm=0 And valid_agb = 1 Group by callsign_cut, dxccdmc, band
  Order by {order}

@mode_world_band
  Select min(qsodate),callsign, qsodateformatted,{qsotime} As qsotime,band,mode,dxccdmc,contdmc from log
  where{clause} mode = {mode} and band = {band} And mm=0 And valid_agb = 1 Group by callsign_cut, dxccdmc
  Order by dxccdmc,callsign_cut,qsodate asc;

-- Basic: every contact of the mode; members get a "*" behind the call sign.
@mode_basic
  Select min(qsodate),CASE WHEN agbno<>'99999' THEN callsign||'*' ELSE callsign END AS callsign,
  qsodateformatted,{qsotime} As qsotime,band,mode,dxccdmc from log
  where{clause} mode = {mode} And mm=0  And valid_agb = 1 Group by {group} Order by dxccdmc,callsign_cut,qsodate asc;

@mode_basic_band
  Select min(qsodate),CASE WHEN agbno<>'99999' THEN callsign||'*' ELSE callsign END AS callsign,
  qsodateformatted,{qsotime} As qsotime,band,mode,dxccdmc from log where{clause} mode = {mode}  and band = {band}
  And mm=0  And valid_agb = 1 Group by callsign_cut, dxccdmc Order by dxccdmc,callsign_cut,qsodate asc;

-- Area awards: a head per award ending in "where", then one of three tails
-- (all modes, one mode, one band) that starts with the clause.
@BalticSea_head
  Select qsodate,callsign_cut, qsodateformatted,{qsotime} As qsotime,band,mode,CASE
  WHEN dxccdmc IN ('OH0','OJ0') THEN 'OH' WHEN cnty = 'UA1' THEN 'UA1' ELSE dxccdmc END AS dx FROM log where

@BalticSea_all
  {clause} mode in ('FT8','JT9','JT65','T10','FT4','JS8') AND dx in
  ('DL','ES','LY','OH','OZ','SM','SP','UA1','UA2','YL') AND mm = 0 And valid_agb = 1
  Group by callsign_cut, dx, band Order by dx,callsign_cut, qsodate,band  asc;

@BalticSea_mode
  {clause} mode = {mode} AND dx in ('DL','ES','LY','OH','OZ','SM','SP','UA1','UA2','YL') AND mm = 0
  And valid_agb = 1 Group by callsign_cut, dx, band,mode Order by dx,callsign_cut, qsodate,band  asc;

@BalticSea_band
  {clause} mode in ('FT8','JT9','JT65','T10','FT4','JS8') AND dx in
  ('DL','ES','LY','OH','OZ','SM','SP','UA1','UA2','YL') AND band = {band} AND mm = 0 And valid_agb = 1
  Group by callsign_cut, dx, band,mode Order by dx,callsign_cut, qsodate,band  asc;

@BlackSea_head
  Select min(qsodate),callsign_cut, qsodateformatted,{qsotime} As qsotime,band,mode,CASE
  WHEN cnty = 'UA6' THEN 'UA6' ELSE dxccdmc END AS dx FROM log where

@BlackSea_all
  {clause} mode in ('FT8','JT9','JT65','T10','FT4','JS8') AND dx in ('4L','LZ','UA6','UR','TA','YO')
  AND mm = 0 And valid_agb = 1 Group by callsign_cut,dx, band  Order by dx,callsign_cut, qsodate,band  asc;

@BlackSea_mode
  {clause} mode = {mode} AND dx in ('4L','LZ','UA6','UR','TA','YO') AND mm = 0 And valid_agb = 1
  Group by callsign_cut,dx, band  Order by dx,callsign_cut, qsodate,band  asc;

@BlackSea_band
  {clause} mode in ('FT8','JT9','JT65','T10','FT4','JS8') AND dx in ('4L','LZ','UA6','UR','TA','YO')
  AND band = {band} AND mm = 0 And valid_agb = 1
  Group by callsign_cut,dx, band  Order by dx,callsign_cut, qsodate,band  asc;

@Countries_head
  Select min(qsodate),callsign_cut, qsodateformatted,{qsotime} As qsotime,band,mode,dxccdmc FROM log where

@Countries_all
  {clause} mode in ('FT8','JT9','JT65','T10','FT4','JS8') AND mm = 0 And valid_agb = 1 Group by dxccdmc
  Order by dxccdmc,callsign_cut, qsodate,band  asc;

@Countries_mode
  {clause} mode = {mode} AND mm = 0 And valid_agb = 1 Group by dxccdmc
  Order by dxccdmc,callsign_cut, qsodate,band  asc;

@Countries_band
  {clause} band = {band} AND mode in ('FT8','JT9','JT65','T10','FT4','JS8') AND mm = 0 And valid_agb = 1
  Group by dxccdmc Order by dxccdmc,callsign_cut, qsodate,band  asc;

@Europe_head
  Select min(qsodate),callsign, qsodateformatted,{qsotime} As qsotime,band,mode,waedmc as wae from log where

@Europe_all
  {clause} mode in ('FT8','JT9','JT65','T10','FT4','JS8') AND waedmc not in ('','UA9') AND mm=0
  And valid_agb = 1 Group by waedmc,band,callsign_cut Order by waedmc,band,callsign_cut,qsodate asc;

@Europe_mode
  {clause} mode = {mode} AND waedmc not in ('','UA9') AND mm=0 And valid_agb = 1
  Group by waedmc,band,callsign_cut Order by waedmc,band,callsign_cut,qsodate asc;

@Europe_band
  {clause} band = {band} AND mode in ('FT8','JT9','JT65','T10','FT4','JS8') AND waedmc not in ('','UA9')
  AND mm=0 And valid_agb = 1 Group by waedmc,band,callsign_cut Order by waedmc,band,callsign_cut,qsodate asc;

-- Locators: maritime-mobile contacts count too (no mm test); the clause closes with AND.
@Locators_head
  Select min(qsodate),callsign, qsodateformatted,{qsotime} As qsotime,band,mode,substr(grid,1,4) as grid1
  from log where

@Locators_all
  {clause} grid1 Not in ('','AA00','JJ00','RR73') And mode in ('FT8','JT9','JT65','T10','FT4','JS8')
  And valid_agb = 1 Group by grid1 Order by grid1,qsodate asc;

@Locators_mode
  {clause} mode = {mode} AND grid1 Not in ('','AA00','JJ00','RR73') And valid_agb = 1 Group by grid1
  Order by grid1,qsodate asc;

@Locators_band
  {clause} band = {band} AND grid1 Not in ('','AA00','JJ00','RR73')
  And mode in ('FT8','JT9','JT65','T10','FT4','JS8') And valid_agb = 1 Group by grid1 Order by grid1,qsodate asc;

@Prefixes_head
  Select min(qsodate),callsign, qsodateformatted,{qsotime} As qsotime,band,mode,pfx FROM log where

@Prefixes_all
  {clause} pfx <> '' and dxccdmc <> '' And mode in ('FT8','JT9','JT65','T10','FT4','JS8') AND mm = 0
  And valid_agb = 1 Group by pfx Order by pfx asc;

@Prefixes_mode
  {clause} mode = {mode} AND pfx <> '' and dxccdmc <> '' AND mm = 0 And valid_agb = 1 Group by pfx
  Order by pfx asc;

@Prefixes_band
  {clause} band = {band} AND pfx <> '' and dxccdmc <> '' And mode in ('FT8','JT9','JT65','T10','FT4','JS8')
  AND mm = 0 And valid_agb = 1 Group by pfx Order by pfx asc;

@Scandinavia_head
  Select min(qsodate),callsign_cut, qsodateformatted,{qsotime} As qsotime,band,mode,dxccdmc FROM log where

@Scandinavia_all
  {clause} mode in ('FT8','JT9','JT65','T10','FT4','JS8') AND dxccdmc in ('LA','OH','OH0','OY','OZ','SM','TF')
  AND mm = 0 And valid_agb = 1 Group by callsign_cut, band, dxccdmc
  Order by dxccdmc,callsign_cut, qsodate,band  asc;

@Scandinavia_mode
  {clause} mode = {mode} And dxccdmc in ('LA','OH','OH0','OY','OZ','SM','TF') And mm = 0 And valid_agb = 1
  Group by callsign_cut, band, dxccdmc Order by dxccdmc,callsign_cut, qsodate,band  asc;

@Scandinavia_band
  {clause} band = {band} AND mode in ('FT8','JT9','JT65','T10','FT4','JS8')
  AND dxccdmc in ('LA','OH','OH0','OY','OZ','SM','TF') AND mm = 0 And valid_agb = 1
  Group by callsign_cut, band, dxccdmc Order by dxccdmc,callsign_cut, qsodate,band  asc;

@YLSA_head
  Select qsodate,callsign_cut, qsodateformatted,{qsotime} As qsotime,band,mode,dxccdmc FROM log where

@YLSA_all
  {clause} mode in ('FT8','JT9','JT65','T10','FT4','JS8') AND dxccdmc = 'YL' AND mm = 0 And valid_agb = 1
  Group by callsign_cut Order by callsign_cut, qsodate,band  asc;

@YLSA_mode
  {clause} mode = {mode} AND dxccdmc = 'YL' AND mm = 0 And valid_agb = 1 Group by callsign_cut
  Order by callsign_cut, qsodate,band  asc;

@YLSA_band
  {clause} band = {band} AND mode in ('FT8','JT9','JT65','T10','FT4','JS8') AND dxccdmc = 'YL' AND mm = 0
  And valid_agb = 1 Group by callsign_cut Order by callsign_cut, qsodate,band  asc;

@YLLA_head
  Select qsodate,callsign_cut, qsodateformatted,{qsotime} As qsotime,band,mode,grid,dxccdmc FROM log where

@YLLA_all
  {clause} mode in ('FT8','JT9','JT65','T10','FT4','JS8') AND dxccdmc = 'YL' AND substring(grid,1,4) in
  ('KO06','KO07','KO16','KO17','KO25','KO26','KO27','KO28','KO35','KO36','KO37','KO46') AND mm = 0
  And valid_agb = 1 Group by substring(grid,1,4) Order by substring(grid,1,4), qsodate,band  asc;

@YLLA_mode
  {clause} mode = {mode} AND dxccdmc = 'YL' AND substring(grid,1,4) in
  ('KO06','KO07','KO16','KO17','KO25','KO26','KO27','KO28','KO35','KO36','KO37','KO46') AND mm = 0
  And valid_agb = 1 Group by substring(grid,1,4) Order by substring(grid,1,4), qsodate,band  asc;

@YLLA_band
  {clause} band = {band} AND mode in ('FT8','JT9','JT65','T10','FT4','JS8') AND dxccdmc = 'YL'
  AND substring(grid,1,4) in ('KO06','KO07','KO16','KO17','KO25','KO26','KO27','KO28','KO35','KO36','KO37','KO46')
  AND mm = 0 And valid_agb = 1 Group by substring(grid,1,4) Order by substring(grid,1,4), qsodate,band  asc;

-- CQ-zone awards. {selection} is the view's mode or band condition (it starts
-- with a blank); {zone} the two-digit zone as a quoted text.
@zone_entities
  Select qsodate,callsign_cut, qsodateformatted,{qsotime} As qsotime,band,mode,dxccdmc FROM log
  where{clause}{selection} AND cq_calc ={zone} AND mm = 0 And valid_agb = 1 Group by dxccdmc, band,callsign_cut
  Order by dxccdmc,callsign_cut, qsodate,band  asc;

-- Zone 16: the European entities, then the Russian regions of short prefixes.
@zone16
  Select qsodate,callsign_cut, qsodateformatted,{qsotime} As qsotime,band,mode,dxccdmc AS dxcc,ft8area FROM log
  where{clause}{selection} AND dxccdmc in ('ER','EU','UR') AND cq_calc ='16' AND mm = 0 And valid_agb = 1
  Group by callsign_cut, band,dxcc,ft8area UNION ALL Select qsodate,callsign_cut,
  qsodateformatted,{qsotime} As qsotime,band,mode,CASE WHEN dxccdmc='UA9' THEN 'UA' ELSE dxccdmc End AS dxcc,ft8area
  FROM log where{clause}{selection} AND dxccdmc in ('UA','UA9') and LENGTH(pfx) <= 3 AND ft8area<>''
  AND cq_calc ='16' AND mm = 0 And valid_agb = 1 Group by callsign_cut, band,dxcc,ft8area
  Order by dxcc,ft8area,callsign_cut, qsodate,band  asc;

-- Zone 17: the condition reads the stored dxccdmc, the order the mapped one.
@zone17
  Select qsodate,callsign_cut, qsodateformatted,{qsotime} As qsotime,band,mode,CASE
  WHEN dxccdmc = 'UA' THEN 'UA9' ELSE dxccdmc END AS dxccdmc FROM log where{clause}{selection}
  AND dxccdmc in ('EX','EY','EZ','UK','UN','UA9') AND cq_calc ='17' AND mm = 0 And valid_agb = 1
  Group by callsign_cut, band, dxccdmc Order by dxccdmc,qsodate,callsign_cut, band  asc;

-- Zones 18 and 19: Russian regions; {regions} is the zone's list.
@zone_regions
  Select qsodate,callsign_cut, qsodateformatted,{qsotime} As qsotime,band,mode,ft8area FROM log
  where{clause}{selection} AND ft8area in ({regions}) AND cq_calc ={zone} AND mm = 0 And valid_agb = 1
  Group by callsign_cut,band,ft8area Order by ft8area,qsodate,callsign_cut,band  asc;

-- Member and zodiac awards: one row per member number, on any mode, maritime
-- mobile included.
@member_all
  Select min(qsodate),callsign, qsodateformatted,{qsotime} As qsotime,band,mode,'AGB # '||agbno as no from log
  where{clause} agbno<>'99999' And band in ({Bands2to160}) And valid_agb = 1 Group by agbno
  Order by agbno,qsodate asc;

@member_continent
  Select min(qsodate),callsign, qsodateformatted,{qsotime} As qsotime,band,mode,'AGB # '||agbno as no from log
  where{clause} agbno<>'99999' AND contdmc={C} And band in ({Bands2to160}) And valid_agb = 1 Group by agbno
  Order by agbno,qsodate asc;

@member_entity
  Select min(qsodate),callsign, qsodateformatted,{qsotime} As qsotime,band,mode,'AGB # '||agbno as no from log
  where{clause} agbno<>'99999' AND dxccdmc={E} And band in ({Bands2to160}) And valid_agb = 1 Group by agbno
  Order by agbno,qsodate asc;

@member_entities
  Select min(qsodate),callsign, qsodateformatted,{qsotime} As qsotime,band,mode,'AGB # '||agbno as no from log
  where{clause} agbno<>'99999' AND dxccdmc IN ({E}) And band in ({Bands2to160}) And valid_agb = 1
  Group by agbno Order by agbno,qsodate asc;

-- Zodiac: month and day of the contact in a window, any year.
@member_days
  Select min(qsodate),callsign, qsodateformatted,{qsotime} As qsotime,band,mode,'AGB # '||agbno as no from log
  where{clause} agbno<>'99999' AND substr(qsodate,-4) between {from} And {to} And band in ({Bands2to160})
  And valid_agb = 1 Group by agbno Order by agbno,qsodate asc;

@ZZP_Capricorn
  Select min(qsodate),callsign, qsodateformatted,{qsotime} As qsotime,band,mode,'AGB # '||agbno as no from log
  where{clause} agbno<>'99999' AND (substr(qsodate,-4) between '1223' And '1231'
  OR substr(qsodate,-4) between '0101' And '0120') And band in ({Bands2to160}) And valid_agb = 1
  Group by agbno Order by agbno,qsodate asc;

-- Activation days: every station as logged on the award's dates.
@activation_day
  Select min(qsodate),callsign, qsodateformatted,{qsotime} As qsotime,band,mode from log
  where{clause}  qsodate IN ({dates}) And band in ({Bands2to160})
  AND mode IN ('FT4','FT8','JT65','JT9','T10','JS8CALL') And valid_agb = 1 Group by callsign
  Order by callsign,qsodate asc;
