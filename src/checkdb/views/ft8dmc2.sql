-- FT8DMC award views, second part: band matrices with their sum views, quota
-- views over temp views, the CJCA class views and the views filled from the
-- reference maps and the manager table. {flags} and {sums} are the per-band
-- flag columns and their sums, written by the program.

-- Band matrices: one row per item and band.
@WAA
  Select min(qsodate),callsign, qsodateformatted,{qsotime} As qsotime,band,mode,pfx,{flags} FROM log
  where{clause} pfx in ('OE1','OE2','OE3','OE4','OE5','OE6','OE7','OE8','OE9') AND dxccdmc = 'OE' AND mm = 0
  And (band in ('6M','10M','12M','15M','17M','20M','30M','40M','80M','160M') OR (band ='60M' and qsodate >= 20201221))
  And {valid} Group by band,pfx Order by cast(band as INTEGER),pfx,qsodate asc;

@WAAA
  Select min(qsodate),callsign, qsodateformatted,{qsotime} As qsotime,band,mode,'VK'||substr(pfx,-1) AS px,{flags}
  FROM log where{clause} length(pfx)<= 3 AND (CAST(substr(pfx,-1) AS INT) BETWEEN 1 AND 8) AND dxccdmc = 'VK'
  AND mm = 0 And band in ('6M','10M','12M','15M','17M','20M','30M','40M','80M','160M') And {valid}
  Group by band,px Order by cast(band as INTEGER),px,qsodate asc;

@WABA
  Select min(qsodate),callsign, qsodateformatted,{qsotime} As qsotime,band,mode,grid,{flags} FROM log
  where{clause} itu in ('67','69','70','71','72','73','74') AND dxccdmc IN ('CE9','VP8/sh') AND mm = 0
  And band in ({Bands6to160}) And {valid} Group by band,callsign Order by cast(band as INTEGER),callsign,qsodate asc;

@WAC
  Select min(qsodate),callsign, qsodateformatted,{qsotime} As qsotime,band,mode,contdmc,{flags} FROM log
  where{clause} band in ({Bands6to160}) And mm=0 And {valid} Group by band,contdmc having contdmc not in ('','AN')
  Order by cast(band as INTEGER),contdmc,qsodate asc;

-- {ukall}: the prefixes of UkPrefixes "ALL", re-quoted by the program.
@WAGB
  Select min(qsodate),callsign, qsodateformatted,{qsotime} As qsotime,band,mode,dxccdmc,{flags} FROM log
  where{clause} dxccdmc in ('M','MD','MI','MJ','MM','MU','MW') AND RTRIM(pfx,'1234567890') IN ({ukall})
  And mm = 0 And band in ({Bands6to160}) And {valid} Group by band,dxccdmc
  Order by cast(band As INTEGER),dxccdmc,qsodate asc;

@WAGP
  Select min(qsodate),callsign, qsodateformatted,{qsotime} As qsotime,band,mode,substr(pfx,1,2) as pfx1,{flags}
  FROM log where{clause} pfx1 in ('DA','DB','DC','DD','DF','DG','DH','DJ','DK','DL','DM','DN','DO','DQ','DR')
  AND dxccdmc = 'DL' AND mm = 0 And band in ({Bands6to160}) And {valid} Group by band,pfx1
  Order by cast(band As INTEGER),pfx1,qsodate asc;

@WAICA
  Select min(qsodate),callsign, qsodateformatted,{qsotime} As qsotime,band,mode,CASE
  WHEN CAST(substr(pfx,-1) AS INT) < 9 THEN 'I'||substr(pfx,-1) ELSE 'IT9' END as px,{flags} FROM log
  where{clause} length(pfx)<= 3 AND dxccdmc in ('I','IS') AND mm = 0 And band in ({Bands6to160}) And {valid}
  Group by band,px Order by cast(band as INTEGER),px,qsodate asc;

@WAJCA
  Select min(qsodate),callsign, qsodateformatted,{qsotime} As qsotime,band,mode,CASE
  WHEN pfx IN ('7K2','7L2','7M2','7N2','7K3','7L3','7M3','7N3','7K4','7L4','7M4','7N4') THEN 'JA1'
  ELSE 'JA'||substr(pfx,-1) END AS pfx1,{flags} FROM log where{clause} length(pfx)<= 3
  and dxccdmc in ('JA','JD\o','JD\m') AND mm = 0 And band in ('6M','10M','12M','15M','17M','20M','30M','40M','80M','160M')
  And {valid} Group by band,pfx1 Order by cast(band as INTEGER),pfx1,qsodate asc;

@WAIP
  Select min(qsodate),callsign, qsodateformatted,{qsotime} As qsotime,band,mode,substr(pfx,1,2) as pfx1,{flags}
  FROM log where{clause} dxccdmc = 'YB' AND pfx1 IN ('YB','YC','YD','YE','YF','YG') AND mm = 0
  And band in ('10M','12M','15M','17M','20M','30M','40M','80M','160M') And {valid} Group by band,pfx1
  Order by cast(band As INTEGER),pfx1,qsodate asc;

@WICA
  Select min(qsodate),callsign, qsodateformatted,{qsotime} As qsotime,band,mode,'YB'||substr(pfx,-1) AS pfx1,{flags}
  FROM log where{clause} length(pfx)<= 3 and dxccdmc = 'YB' AND mm = 0
  And band in ('6M','10M','12M','15M','17M','20M','30M','40M','80M','160M') And {valid} Group by band,pfx1
  Order by cast(band as INTEGER),pfx1,qsodate asc;

@WASCA
  Select min(qsodate),callsign, qsodateformatted,{qsotime} As qsotime,band,mode,'EA'||substr(pfx,-1) AS pfx1,{flags}
  FROM log where{clause} length(pfx)<= 3 AND substr(pfx,3,1) <> '0' and dxccdmc in ('EA','EA6','EA8','EA9')
  AND mm = 0 And band in ({Bands6to160}) And {valid} Group by band,pfx1
  Order by cast(band as INTEGER),pfx1,qsodate asc;

@WCIS
  Select min(qsodate),callsign_cut, qsodateformatted,{qsotime} As qsotime,band,mode,CASE
  WHEN dxccdmc in ('UA','UA2','UA9','R1FJ') THEN 'UA' ELSE dxccdmc END AS dx,{flags} FROM log
  where{clause} dx in ('4J','EK','ER','EU','EX','EY','UA','UK','UN')  AND mm = 0 And band in ({Bands6to160})
  And {valid} Group by dx,band Order by dx,band,qsodate asc;

@WACCA
  Select qsodate,callsign, qsodateformatted,{qsotime} As qsotime,band,mode,'CE'||substr(pfx,-1) AS pfx1,{flags}
  FROM log where{clause} length(pfx)<= 3 AND dxccdmc = 'CE' AND mm = 0 AND band in ({Bands2to160}) And {valid}
  Group by band,pfx1 Order by cast(band as INTEGER),pfx1,qsodate asc;

@WAKA
  Select qsodate,callsign, qsodateformatted,{qsotime} As qsotime,band,mode,'HL'||substr(pfx,-1) AS pfx1,{flags}
  FROM log where{clause} length(pfx)<= 3 AND CAST(substr(pfx,-1) as INT) BETWEEN 0 AND 5 AND dxccdmc = 'HL'
  AND mm = 0 AND band in ({Bands2to160}) And {valid} Group by band,pfx1
  Order by cast(band as INTEGER),pfx1,qsodate asc;

@WSEAA
  Select min(qsodate),callsign_cut, qsodateformatted,{qsotime} As qsotime,band,mode,CASE
  WHEN dxccdmc in ('9M2','9M8') THEN '9M' ELSE dxccdmc END AS dx,{flags} FROM log
  where{clause} dx in ('3W','9M','9V','DU','HS','V8','XU','XW','XZ','YB')  AND mm = 0 And band in ({Bands6to160})
  And {valid} Group by band,dx Order by band,dx,qsodate asc;

@WABP
  Select min(qsodate),callsign, qsodateformatted,{qsotime} As qsotime,band,mode,pfx,{flags} FROM log
  where{clause} pfx in ('E70','E71','E72','E73','E74','E75','E76','E77','E78','E79') AND dxccdmc = 'E7' AND mm = 0
  And band in ({Bands6to160}) And {valid} Group by band,pfx Order by cast(band as INTEGER),pfx,qsodate asc;

-- The newest contacts first, so that each group shows one of them.
@WGCS
  Select qsodate,callsign_bare, qsodateformatted,{qsotime} As qsotime,band,mode,{flags} from (Select * FROM log
  order by qsodate desc) where{clause} band in ({Bands6to160}) and mm=0 And {valid} Group by band,callsign_bare
  having callsign_bare in ('9K2RA','A47RS','A62A','A71A','A91A','HZ1SAR')
  Order by cast(band as INTEGER),callsign_bare,qsodate asc;

-- Sums of a list view and the number of its different items over all bands
-- ({counted}: the view the items are counted in, the list view itself but for WTCAA).
@sum_count
  Select {sums},(Select count(1) From (Select {item} from {counted} Group by {item})) as {count} from {source};

@WANZsum
  Select {sums},sum(ZL1) AS ZL1,sum(ZL2) AS ZL2,sum(ZL3) AS ZL3,sum(ZL4) AS ZL4 from [FT8DMC WANZ];

-- Temp views of the quotas per country: one row per station, band and entity.
@country_temp
  Select min(qsodate),{station}, qsodateformatted,{qsotime} As qsotime,band,mode,dxccdmc FROM log
  where{clause} dxccdmc in {list} AND mm = 0 And band in ({bands}) And {valid}
  Group by {station}, band, dxccdmc Order by {station}, qsodate,band, dxccdmc asc;

@WDRAtemp
  Select min(qsodate),callsign, qsodateformatted,{qsotime} As qsotime,band,mode,dxccdmc FROM log
  where{clause} dxccdmc in ('9A','DL','ER','HA','LZ','OE','OM','YO','YU','UR') AND mm = 0
  And band in ('6M','10M','12M','15M','17M','20M','30M','40M','80M','160M') And {valid}
  Group by callsign,band,dxccdmc Order by callsign, qsodate,band, dxccdmc asc;

@WAGCCtemp
  SELECT MIN ([qsodate]),[callsign_cut] AS callsign,[qsodateformatted],SUBSTR ([time_on], 1, 2) || ':' ||
  SUBSTR ([time_on], 3, 2) AS [qsotime],[band],[mode],[dxccdmc],CASE WHEN [dxccdmc] = '9K' THEN '1' ELSE '0' END
  AS [9K],CASE WHEN [dxccdmc] = 'A4' THEN '1' ELSE '0' END AS [A4],CASE WHEN [dxccdmc] = 'A6' THEN '1' ELSE '0' END
  AS [A6],CASE WHEN [dxccdmc] = 'A7' THEN '1' ELSE '0' END AS [A7],CASE WHEN [dxccdmc] = 'A9' THEN '1' ELSE '0' END
  AS [A9],CASE WHEN [dxccdmc] = 'HZ' THEN '1' ELSE '0' END AS [HZ] FROM  [log] WHERE{clause}
  [dxccdmc] IN ('9K', 'A4', 'A6', 'A7', 'A9', 'HZ') AND [mm] = 0 AND [band] IN ('10M', '12M', '15M', '17M', '20M',
  '30M', '40M', '80M', '160M') AND [valid_ft8dmc] = 1 GROUP BY callsign,[band],[dxccdmc]
  ORDER BY callsign,[qsodate],[band],[dxccdmc] asc;

-- The six state sums of the GCC quota ({where}: the band of a per-band sum over the temp view).
@gcc_sum
  Select Sum([9K]) AS s9K, Sum(A4) AS sA4, Sum(A6) AS sA6, Sum(A7) AS sA7, Sum(A9) AS sA9, Sum(HZ) AS sHZ
  FROM {source}{where};

-- Ten stations per band: one row per station and band, a flag per band.
@station_band_temp
  Select min(qsodate),callsign_cut, qsodateformatted,{qsotime} As qsotime,band,mode,{flags} FROM log
  where{clause} {cond} AND mm = 0 And band in ({bands}) And {valid} Group by callsign_cut,band
  Order by band,callsign_cut,qsodate asc;

@WTCAAtemp
  Select min(qsodate),callsign_cut, qsodateformatted,{qsotime} As qsotime,band,mode,'TA'||substr(pfx,-1) AS pfx1,{flags}
  FROM log where{clause} length(pfx)<= 3 AND CAST(substr(pfx,-1) as INT) BETWEEN 1 AND 9 AND dxccdmc='TA' AND mm = 0
  And band in ({Bands2to160}) And {valid} Group by pfx1,band Order by pfx1,CAST(substr(pfx,-1) as INT),qsodate asc;

@WPAtemp
  Select min(qsodate),callsign, qsodateformatted,{qsotime} As qsotime,band,mode,{flags} FROM log
  where{clause} dxccdmc = 'DU' AND mm = 0 And band in ('6M','10M','12M','15M','17M','20M','30M','40M','80M','160M')
  And {valid} Group by band,callsign Order by cast(band as INTEGER),qsodate asc;

@WANZtemp
  Select min(qsodate),callsign_cut, qsodateformatted,{qsotime} As qsotime,band,mode,'ZL'||substr(pfx,-1) AS pfx1,
  CAST(band as INTEGER) AS b,case when substr(pfx,-1) = '1' then '1' else '0' end as ZL1,case
  when substr(pfx,-1) = '2' then '1' else '0' end as ZL2,case when substr(pfx,-1) = '3' then '1' else '0' end as ZL3,case
  when substr(pfx,-1) = '4' then '1' else '0' end as ZL4,{flags} FROM log WHERE{clause} Length(pfx)=3 AND dxccdmc = 'ZL'
  And mm=0 AND {valid} GROUP BY band,callsign_cut ORDER BY b desc,pfx1;

-- Quota slices: at most {quota} rows of a temp view per slice; {sp} is one blank.
@quota_slice
  Select * FROM (Select * From {temp} WHERE {cond} Group by {station} Limit {quota})

@quota_slice_lower
  Select * From (Select * From {temp} WHERE {cond} Group by {station} Limit {quota})

@wpa_slice
  Select * From (Select *,CAST (band AS INTEGER) AS c From [FT8DMC WPAtemp] WHERE band = {band} Limit 5)

@wanz_slice
  Select * From (Select * From [FT8DMC WANZtemp] WHERE band = {band} and pfx1={area} Limit {quota})

@slice_join
  {sp}Union all{sp}

@quota_tail
  {sp}ORDER BY {order} asc;

@quota_end
  ;

@wpa_tail
  {sp}ORDER BY c desc, callsign asc;

@wanz_tail
  {sp}ORDER BY b desc, callsign_cut asc;;

-- NZTD: areas and territories of New Zealand, one slice each.
@nztd_slice
  Select * From (Select min(qsodate),callsign, qsodateformatted,{qsotime} As qsotime,band,mode,dxccdmc,{area}
  from log where{clause} {cond} Group by {group})

@nztd_join
  {sp}{br}UNION ALL{br}

@nztd_tail
  {sp}Order by pfx1 asc

-- CJCA: one row per place, with an empty call sign where none was worked.
@cjca_slice
  Select * From (Select {label}, callsign, min(qsodate), qsodateformatted,{qsotime} As qsotime,band,mode from log
  where{clause} {cond} And mm=0 And {valid} Limit 1)

@cjca_join
  {br}union all{br}

-- The club's special-event stations of one year ({ses}: the year's list, re-quoted).
@ftdmc_year
  Select qsodate,callsign_cut, qsodateformatted,{qsotime} As qsotime,band,mode FROM log where{clause}
  qsodate BETWEEN {start} And {end} And callsign_cut in ({ses}) And mm = 0
  And band in ('2M','6M','10M','12M','15M','17M','20M','30M','40M','60M','80M','160M') And {valid}
  Group by callsign_cut,band Order by callsign_cut,band,qsodate asc;

-- Stations of a UK entity whose prefix without its digits is on the entity's list.
@uk_stations
  Select min(qsodate),callsign_cut, qsodateformatted,{qsotime} As qsotime,band,mode from log where{clause}
  dxccdmc = {E} AND RTRIM(pfx,'1234567890') IN ({uk}) And band in ({Bands23cmTo160}) and mm=0 And {valid}
  Group by callsign_cut Order by callsign_cut,qsodate asc;

@WABCS
  Select qsodate,callsign_cut, qsodateformatted,{qsotime} As qsotime,band,mode FROM log where{clause}
  callsign_cut in ({ses}) And mm = 0 And band in ('2M','6M','10M','12M','15M','17M','20M','30M','40M','60M','80M','160M')
  And {valid} Group by callsign_cut Order by callsign_cut,band,qsodate asc;

@wmsc
  Select min(qsodate),callsign, qsodateformatted,{qsotime} As qsotime,band,mode from log where{clause}
  dxccdmc = 'CN' and callsign_cut in ({ses}) and {bands} And mm=0  And {valid} Group by callsign_bare
  Order by callsign_bare,qsodate asc;

-- Award managers: a previous call counts for the manager's current call.
@WAAM
  Select qsodate,callsign, qsodateformatted,{qsotime} As qsotime,band,mode,case when callsign_cut in
  (Select precs from [FT8DMC Manager]) then (Select pts from [FT8DMC Manager] where precs = callsign_cut) Else
  (Select pts from [FT8DMC Manager] where cs = callsign_cut) End As pts,case when callsign_cut in
  (Select precs from [FT8DMC Manager]) then '* '||(Select cs from [FT8DMC Manager] where precs = callsign_cut) Else ''
  End As pre,Case when callsign_cut in (Select precs from [FT8DMC Manager]) then (Select cs from [FT8DMC Manager]
  where precs = callsign_cut) Else callsign_cut End As temp from log where{clause} (callsign_cut in
  (Select cs from [FT8DMC Manager]) Or callsign_cut in (Select precs from [FT8DMC Manager])) And qsodate>=20170712
  And {valid} Group by temp Order by temp,qsodate asc;
