-- FT4DMC award views: band matrices with their sum views, entity, continent,
-- prefix, call-area, grid, island, member, manager and distance lists, and the
-- quota views built from temp views. {flags} and {sums} are the per-band flag
-- columns and their sums, written by the program.

@DXEA
  Select min(qsodate),callsign_cut, qsodateformatted,{qsotime} As qsotime,band,mode,dxccdmc,{flags}
  FROM log where{clause} dxccdmc not in ('','1B','D1') And band in ({Bands2to160}) And mm=0 And {valid}
  Group by band,dxccdmc having dxccdmc not in ('','1B','D1')
  Order by cast(band as INTEGER),dxccdmc,qsodate asc;

-- Sums of a band matrix: without and with the count of its items over all bands.
@sum
  Select {sums} from {source};

@sum_basic
  Select {sums},(Select count(1) From (Select {item} from {source} Group by {item})) as bandbasic
  from {source};

@WAC
  Select min(qsodate),callsign, qsodateformatted,{qsotime} As qsotime,band,mode,contdmc,{flags}
  FROM log where{clause} band in ({Bands6to160}) And mm=0 And {valid} Group by band,contdmc
  having contdmc not in ('','AN') Order by cast(band as INTEGER),contdmc,qsodate asc;

@WAS
  Select min(qsodate),callsign, qsodateformatted,{qsotime} As qsotime,band,mode,case
  when state_calc <> '' then state_calc else state end as states,grid,{flags} FROM log
  where{clause}  dxccdmc in ('K','KH6','KL') AND states in ('AL','AK','AZ','AR','CA','CO','CT','DE','FL','GA','HI','ID','IL','IN','IA','KS','KY','LA','ME','MD','MA','MI','MN','MS','MO','MT','NE','NV','NH','NJ','NM','NY','NC','ND','OH','OK','OR','PA','RI','SC','SD','TN','TX','UT','VT','VA','WA','WV','WI','WY')
  and Length(states) = 2 and Length(grid) = 6 AND mm = 0 And band in ({Bands6to160}) And {valid}
  Group by band,states Order by cast(band as INTEGER),states,qsodate asc;

@WAZ
  Select min(qsodate),callsign, qsodateformatted,{qsotime} As qsotime,band,mode,grid,cq_calc as cq,{flags}
  FROM log where{clause} cq_calc<>'' and grid<>'' and band in ({Bands6to160}) And mm=0 And {valid}
  Group by band,cq_calc Order by cast(band as INTEGER),cq_calc,qsodate asc;

-- Entities of one continent: OCA, SAC, AAA, NAC.
@continent
  Select min(qsodate),callsign, qsodateformatted,{qsotime} As qsotime,band,mode,dxccdmc from log
  where{clause} contdmc = {C}  and band in ({Bands6to160}) And mm=0  And {valid} Group by dxccdmc
  Order by dxccdmc,qsodate asc;

@ACA
  Select min(qsodate),callsign, qsodateformatted,{qsotime} As qsotime,band,mode,dxccdmc from log
  where{clause} contdmc = 'AF' and band in ({Bands6to160with75}) And mm=0  And {valid} Group by dxccdmc
  Order by dxccdmc,qsodate asc;

@NCA
  Select min(qsodate),callsign, qsodateformatted,{qsotime} As qsotime,band,mode,dxccdmc from log
  where{clause} dxccdmc IN ('JW','JX','LA','OH','OH0','OJ0','OX','OY','OZ','SM','TF')  and band in ({Bands6to160})
  And mm=0  And {valid} Group by dxccdmc Order by dxccdmc,qsodate asc;

-- Entities of a fixed list on any band: FOA, CCA.
@entity_list
  Select min(qsodate),callsign, qsodateformatted,{qsotime} As qsotime,band,mode,dxccdmc from log
  where{clause} dxccdmc in {list} and mm=0 And {valid} Group by dxccdmc Order by dxccdmc,qsodate asc;

@WAE
  Select min(qsodate),callsign, qsodateformatted,{qsotime} As qsotime,band,mode,waedmc as wae from log
  where{clause} waedmc not in ('','UA9')  and band in ({Bands6to160with75}) And mm=0 And {valid}
  Group by waedmc Order by waedmc,qsodate asc;

@SIXTY
  Select min(qsodate),callsign_cut, qsodateformatted,{qsotime} As qsotime,band,mode,dxccdmc from log
  where{clause} dxccdmc not in ('','1B','D1') And band = '60M' and mm=0 And {valid} Group by dxccdmc
  Order by dxccdmc,qsodate asc;

@CA
  Select min(qsodate),callsign_cut, qsodateformatted,{qsotime} As qsotime,band,mode,dxccdmc from log
  where{clause} dxccdmc not in ('','1B','D1') And band in ('6M','10M','12M','15M','17M','20M','30M','40M','80M','160M')
  and mm=0 And {valid} Group by band,dxccdmc Order by band,dxccdmc,qsodate asc;

@DXEAQO
  Select min(qsodate),callsign, qsodateformatted,{qsotime} As qsotime,band,mode,dxccdmc,satname FROM log
  where{clause} satname = 'QO-100' AND band = '13CM' AND mm = 0 And {valid} Group by dxccdmc
  Order by dxccdmc,qsodate asc;

-- {ukall}: the prefixes of UkPrefixes "ALL", re-quoted by the program.
@WAB
  Select min(qsodate),callsign, qsodateformatted,{qsotime} As qsotime,band,mode,dxccdmc FROM log
  where{clause} dxccdmc in ('M','MD','MI','MJ','MM','MU','MW') AND RTRIM(pfx,'1234567890') IN ({ukall})
  And mm = 0 And band in ({Bands23cmTo160}) And {valid} Group by dxccdmc Order by dxccdmc,qsodate asc;

@AA
  Select min(qsodate),callsign, qsodateformatted,{qsotime} As qsotime,band,mode,grid FROM log
  where{clause} itu in ('67','69','70','71','72','73','74') AND dxccdmc IN ('CE9','VP8/sh') AND mm = 0
  And band in ({Bands6to160}) And {valid} Group by callsign Order by callsign,qsodate asc;

-- Call areas from the last digit of the prefix, one entity or a list of entities.
@call_area
  Select min(qsodate),callsign, qsodateformatted,{qsotime} As qsotime,band,mode,{area}||substr(pfx,-1)
  AS px FROM log where{clause} length(pfx)<= 3 AND (CAST(substr(pfx,-1) AS INT) BETWEEN {low} AND {high})
  AND dxccdmc = {E} AND mm = 0 And band in ({Bands6to160}) And {valid} Group by px Order by px,qsodate asc;

@call_area_list
  Select min(qsodate),callsign, qsodateformatted,{qsotime} As qsotime,band,mode,{area}||substr(pfx,-1)
  AS px FROM log where{clause} length(pfx)<= 3 AND (CAST(substr(pfx,-1) AS INT) BETWEEN {low} AND 9)
  AND dxccdmc IN {list} AND mm = 0 And band in ({Bands6to160}) And {valid} Group by px
  Order by px,qsodate asc;

-- 60 m counts from 21 December 2020.
@WAA
  Select min(qsodate),callsign, qsodateformatted,{qsotime} As qsotime,band,mode,pfx FROM log
  where{clause} pfx in ('OE1','OE2','OE3','OE4','OE5','OE6','OE7','OE8','OE9') AND dxccdmc = 'OE' AND mm = 0
  And (band in ('6M','10M','12M','15M','17M','20M','30M','40M','80M','160M') OR (band ='60M' and qsodate >= 20201221))
  And {valid} Group by pfx Order by pfx,qsodate asc;

@JCA
  Select min(qsodate),callsign, qsodateformatted,{qsotime} As qsotime,band,mode,CASE
  WHEN pfx IN ('7K2','7L2','7M2','7N2','7K3','7L3','7M3','7N3','7K4','7L4','7M4','7N4') THEN 'JA1'
  ELSE 'JA'||substr(pfx,-1) END AS pfx1 FROM log where{clause} length(pfx)<= 3
  and dxccdmc in ('JA','JD\o','JD\m') AND mm = 0 And band in ({Bands6to160}) And {valid} Group by pfx1
  Order by pfx1,qsodate asc;

@WAG
  Select min(qsodate),callsign, qsodateformatted,{qsotime} As qsotime,band,mode,CASE
  WHEN substr(pfx,1,3) IN ('DP0','DP1','DP2') AND length(callsign_bare)<=6 THEN '' ELSE substr(pfx,1,2) END
  AS pfx1 FROM log where{clause} pfx1 in ('DA','DB','DC','DD','DF','DG','DH','DJ','DK','DL','DM','DN','DO','DP','DQ','DR')
  AND dxccdmc = 'DL' AND mm = 0 And band in ({Bands6to160}) And {valid} Group by pfx1 Order by pfx1,qsodate asc;

@WVE
  Select min(qsodate),callsign, qsodateformatted,{qsotime} As qsotime,band,mode,Case
  when substr(pfx,1,2) IN ('VO','VY')  then pfx ELSE 'VE'||substr(pfx,-1) End As px from log
  where{clause} dxccdmc = 'VE' and length(pfx) = 3 And mm = 0 And band in ({Bands6to160}) And {valid}
  Group by px Order by px,qsodate asc;

@WAI
  Select min(qsodate),callsign, qsodateformatted,{qsotime} As qsotime,band,mode,substr(pfx,1,2) AS px FROM log
  where{clause} px in ('YB','YC','YD','YE','YF','YG') AND length(pfx)<= 3 AND dxccdmc = 'YB' AND mm = 0
  And band in ({Bands6to160}) And {valid} Group by px Order by px,qsodate asc;

@WPX
  Select min(qsodate),callsign, qsodateformatted,{qsotime} As qsotime,band,mode,pfx FROM log
  where{clause} pfx <> '' and dxccdmc <> '' And band in ({Bands6to160}) And mm = 0 And {valid} Group by pfx
  Order by pfx asc;

@WIA
  Select min(qsodate),callsign, qsodateformatted,{qsotime} As qsotime,band,mode,CASE
  WHEN CAST(substr(pfx,-1) AS INT) < 9 THEN 'I'||substr(pfx,-1) ELSE 'IT9' END as px FROM log
  where{clause} length(pfx)<= 3 AND dxccdmc in ('I','IS') AND mm = 0 And band in ({Bands6to160}) And {valid}
  Group by px Order by px,qsodate asc;

-- Grid squares (GSA, GSA2, GSA6): no maritime-mobile test.
@grid
  Select min(qsodate),callsign, qsodateformatted,{qsotime} As qsotime,band,mode,substr(grid,1,4) as grid1
  from log where{clause} grid1 Not in ('','AA00','JJ00','RR73') And {bands} And {valid} Group by grid1
  Order by grid1,qsodate asc;

@WWI
  Select min(qsodate),callsign, qsodateformatted,{qsotime} As qsotime,band,mode,iota,grid from log
  where{clause} iota <>'' and substr(callsign,1,4)<>'SV3/' And band in ({Bands6to160}) And mm=0 And {valid}
  Group by iota Order by iota,callsign,qsodate asc;

@WMM
  Select min(qsodate),callsign, qsodateformatted,{qsotime} As qsotime,band,mode from log where{clause} mm=1
  And {valid} Group by callsign Order by callsign,qsodate asc;

@WAM
  Select min(qsodate),callsign, qsodateformatted,{qsotime} As qsotime,band,mode,'FT4DMC # '||ft4dmcno as no
  from log where{clause} ft4dmcno<>'99999' And band in ({Bands23cmTo160}) And {valid} Group by ft4dmcno
  Order by ft4dmcno,qsodate asc;

-- The club's managers from 17 March 2023, with their points.
@WBM
  Select qsodate,callsign, qsodateformatted,{qsotime} As qsotime,band,MODE,(Select pts FROM `FT4DMC Manager`
  where cs = callsign_cut) As pts,'' As pre, callsign_cut As temp from log where{clause}
  (callsign_cut in (Select cs FROM `FT4DMC Manager`)) And qsodate>=20230317 And {valid} Group by temp
  Order by temp,qsodate asc;

@LDA
  Select qsodate,callsign, qsodateformatted,{qsotime} As qsotime,band,mode,substr(grid,1,4),dist FROM log
  where{clause} dist > 0 AND mm = 0 And band in ({Bands6to160}) And {valid} Order by CAST(dist AS INT), callsign asc;

@WNZtemp
  Select min(qsodate),callsign_cut, qsodateformatted,{qsotime} As qsotime,band,mode,'ZL'||substr(pfx,-1) AS pfx1,case
  when substr(pfx,-1) = '1' then '1' else '0' end as ZL1,case when substr(pfx,-1) = '2' then '1' else '0' end as ZL2,case
  when substr(pfx,-1) = '3' then '1' else '0' end as ZL3,case when substr(pfx,-1) = '4' then '1' else '0' end as ZL4
  FROM log WHERE{clause} Length(pfx)=3 AND dxccdmc = 'ZL' And mm=0 AND {valid} GROUP BY callsign_cut
  ORDER BY pfx1 desc;

-- Quota views: at most a number of rows per slice of a temp view; {sp} is one blank.
@wnz_slice
  Select * From (Select * From [FT4DMC WNZtemp] WHERE pfx1={slice} Limit {quota})

@bsa_slice
  Select * From (Select * From [FT4DMC BSAtemp] WHERE dxccdmc = {slice} Group by callsign_cut Limit {quota})

@slice_join
  {sp}Union all{sp}

@wnz_order
  {sp}ORDER BY pfx1,callsign_cut asc;

@bsa_order
  {sp}ORDER BY dxccdmc,callsign_cut asc;

@WNZsum
  Select sum(ZL1) AS ZL1,sum(ZL2) AS ZL2,sum(ZL3) AS ZL3,sum(ZL4) AS ZL4 from [FT4DMC WNZ];

@BSAtemp
  Select min(qsodate),callsign_cut, qsodateformatted,{qsotime} As qsotime,band,mode,dxccdmc FROM log
  where{clause} dxccdmc in ('ES','LY','YL') AND mm = 0 And band in ({Bands6to160}) And {valid}
  Group by callsign_cut, band, dxccdmc Order by callsign_cut, qsodate,band, dxccdmc asc;
