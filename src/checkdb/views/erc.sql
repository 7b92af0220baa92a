-- ERC general award views: entity lists, band matrices with their sum views,
-- grids, US states, members, the timed events and the worked-stations lists.
-- {bands} is the band test of a row: "And band in (...)" for the all-band
-- view, "And band = '...'" for one band; {flags} and {sums} are the per-band
-- flag columns and their sums, written by the program.

-- Entities of a fixed list, with their earliest contact: DCA, DPA, DSA, DPUE.
@entity_list
  Select min(qsodate),callsign, qsodateformatted,{qsotime} As qsotime,band,mode,dxccdmc FROM log
  where{clause} dxccdmc IN ({list}){bandtest} and mm=0 And {valid} Group by dxccdmc
  Order by dxccdmc,qsodate asc;

-- DXCC entities on 2 m to 160 m: DPT, DPTROS.
@dpt
  Select min(qsodate),callsign_cut, qsodateformatted,{qsotime} As qsotime,band,mode,dxccdmc from log
  where{clause} {condition} And band in ({Bands2to160}) and mm=0 And {valid} Group by dxccdmc
  Order by dxccdmc,qsodate asc;

-- DXCC entities on one band.
@dxcc_band
  Select min(qsodate),callsign_cut, qsodateformatted,{qsotime} As qsotime,band,mode,dxccdmc from log
  where{clause} dxccdmc Not in ('') And band = {B} And mm=0 And {valid} Group by dxccdmc
  Order by dxccdmc,qsodate asc;

@DIM
  Select min(qsodate),callsign_bare As callsign, qsodateformatted,{qsotime} As qsotime,band,mode from log
  where{clause} qsodate >= 20100101 AND mm = 0 And {valid} Group by callsign_bare
  Order by callsign_bare,qsodate asc;

@MERC
  Select min(qsodate),callsign, qsodateformatted,{qsotime} As qsotime,band,mode,'ERC # '||ercno as erc from log
  where{clause} ercno<>'99999' And {valid} Group by ercno Order by ercno,qsodate asc;

-- US states (state_calc before state) with a six-character locator.
@was
  Select min(qsodate),callsign, qsodateformatted,{qsotime} As qsotime,band,mode,case
  when state_calc <> '' then state_calc else state end as states,grid from log
  where{clause} dxccdmc in ('K','KH6','KL') AND states in ('AL','AK','AZ','AR','CA','CO','CT','DE','FL','GA','HI','ID','IL','IN','IA','KS','KY','LA','ME','MD','MA','MI','MN','MS','MO','MT','NE','NV','NH','NJ','NM','NY','NC','ND','OH','OK','OR','PA','RI','SC','SD','TN','TX','UT','VT','VA','WA','WV','WI','WY')
  and Length(states) = 2 and Length(grid) = 6 AND mm = 0 {bands} And {valid} Group by states;

-- Band matrices: one row per band and key with the flag of the row's band.
@DCM
  Select min(qsodate),callsign, qsodateformatted,{qsotime} As qsotime,band,mode,CASE
  WHEN contdmc IN ('SA','NA') THEN 'AM' ELSE contdmc END AS conti,{flags} FROM log
  where{clause} conti not in ('','AN') And band in ({Bands2to160})
  AND mm=0 AND {valid} Group by band,conti Order by cast(band as INTEGER),conti,qsodate asc;

@DEA
  Select min(qsodate),callsign, qsodateformatted,{qsotime} As qsotime,band,mode,'EA'||substr(pfx,-1) AS pfx1,{flags}
  FROM log where{clause} length(pfx) = 3 AND substr(pfx,1,2) in ('EA','EB','EC','EG','EH')
  AND substr(pfx,-1) in ('1','2','3','4','5','6','7','8','9') and dxccdmc in ('EA','EA6','EA8','EA9')
  AND mm = 0 And {valid} Group by band,pfx1 Order by cast(band as INTEGER),pfx1,qsodate asc;

@WAACA
  Select min(qsodate),callsign, qsodateformatted,{qsotime} As qsotime,band,mode,'VK'||substr(pfx,-1) AS pfx1,{flags}
  FROM log where{clause} length(pfx)<= 3 AND (CAST(substr(pfx,-1) AS INT) BETWEEN 1 AND 8) AND dxccdmc = 'VK'
  AND mm = 0 And band in ({Bands2to160}) And {valid} Group by band,pfx1
  Order by cast(band as INTEGER),pfx1,qsodate asc;

@WAICA
  Select min(qsodate),callsign, qsodateformatted,{qsotime} As qsotime,band,mode,'YB'||substr(pfx,-1) AS pfx1,{flags}
  FROM log where{clause} length(pfx)<= 3 and dxccdmc = 'YB' AND mm = 0 And band in ({Bands2to160}) And {valid}
  Group by band,pfx1 Order by cast(band as INTEGER),pfx1,qsodate asc;

@WAJCA
  Select min(qsodate),callsign, qsodateformatted,{qsotime} As qsotime,band,mode,CASE
  WHEN pfx IN ('7K2','7L2','7M2','7N2','7K3','7L3','7M3','7N3','7K4','7L4','7M4','7N4') THEN 'JA1'
  ELSE 'JA'||substr(pfx,-1) END AS pfx1,{flags} FROM log where{clause} length(pfx)<= 3
  and dxccdmc in ('JA','JD\o','JD\m') AND mm = 0 And band in ({Bands2to160}) And {valid} Group by band,pfx1
  Order by cast(band as INTEGER),pfx1,qsodate asc;

@WAGB
  Select min(qsodate),callsign, qsodateformatted,{qsotime} As qsotime,band,mode,dxccdmc,{flags} FROM log
  where{clause} dxccdmc in ('M','MD','MI','MJ','MM','MU','MW') AND mm = 0 And band in ({Bands2to160})
  And {valid} Group by band,dxccdmc Order by cast(band as INTEGER),dxccdmc,qsodate asc;

-- The sums of a band matrix and the number of its keys over all bands.
@sum
  Select {sums},(Select count(1) From (Select {key} from {source} Group by {key})) as {basic} from {source};

-- Locator squares, any entity.
@wga
  Select min(qsodate),callsign, qsodateformatted,{qsotime} As qsotime,band,mode,substr(grid,1,4) as grid1 from log
  where{clause} grid1 Not in ('','AA00','JJ00','RR73') {bands} And {valid} Group by grid1
  Order by grid1,qsodate asc;

-- US locator squares of the reference list.
@wgusa
  Select min(qsodate),callsign_cut, qsodateformatted,{qsotime} As qsotime,band,mode,substr(grid,1,4) from log
  where{clause} substr(grid,1,4) in (Select loc from USloc) and dxcc in ('K','KL','KH6') {bands} And mm=0
  And {valid} Group by substr(grid,1,4) Order by substr(grid,1,4),qsodate asc;

-- Stations of a continent.
@continent
  Select min(qsodate),callsign, qsodateformatted,{qsotime} As qsotime,band,mode from log
  where{clause} contdmc={C} {bands} and mm=0 And {valid} Group by callsign_cut Order by callsign_cut asc;

-- ERC country-award views and the general worked-stations views built on the
-- same template: one row per station (callsign_cut) of an entity or area with
-- its earliest contact. {bands} is "And band in (...)" for the all-band view or
-- "And band = '...'" for one band; {from} and {group} carry the spellings of
-- the few awards whose text differs there.
@country
  Select min(qsodate),callsign, qsodateformatted,{qsotime} As qsotime,band,mode {from} log
  where{clause} {condition} and not instr(callsign,'-') {bands} and mm=0 And {valid} {group}

-- All-band view without the hyphen test (variant A).
@country_a
  Select min(qsodate),callsign, qsodateformatted,{qsotime} As qsotime,band,mode FROM log
  where{clause} {condition} AND mm = 0 And band in ({Bands4to160}) And {valid} {group}

-- Per-band views of DIR: no mm test.
@country_d
  Select min(qsodate),callsign, qsodateformatted,{qsotime} As qsotime,band,mode from log
  where{clause} {condition} and not instr(callsign,'-') And band = {B} And {valid} {group}

-- The 10 m view of WDGB.
@country_g
  Select min(qsodate),callsign, qsodateformatted,{qsotime} As qsotime,band,mode from log
  where{clause} {condition} And Not instr(callsign,'-') And band = '10M' And mm=0 And {valid} {group}

-- DII: the cut call sign shown, no hyphen test; the per-band views have no mm test.
@country_y
  Select min(qsodate),callsign_cut, qsodateformatted,{qsotime} As qsotime,band,mode from log
  where{clause} dxccdmc = 'YB' And band in ({Bands4to160}) and mm=0 And {valid} {group}

@country_y_band
  Select min(qsodate),callsign_cut, qsodateformatted,{qsotime} As qsotime,band,mode from log
  where{clause} dxccdmc = 'YB' And band = {B} And {valid} {group}

-- Listed locator squares of a country, one row per square.
@grid
  Select {date},callsign, qsodateformatted,{qsotime} As qsotime,band,mode,substr(grid,1,4) as grid from log
  where{clause} {condition} and substr(grid,1,4) in (Select loc from {table}) {bands} and mm=0 And {valid}
  Group by substr(grid,1,4) Order by grid,qsodate asc;

-- Maritime-mobile stations of any entity.
@mm
  Select min(qsodate),callsign, qsodateformatted,{qsotime} As qsotime,band,mode from log
  where{clause} not instr(callsign,'-') {bands} and mm<>0 And {valid} {group}

-- Listed stations, one row per station, band and day: the club's officers,
-- and the stations of a timed event inside its {window}.
@station_days
  Select qsodate,callsign, qsodateformatted,{qsotime} As qsotime,band,mode from log
  where{clause} {window}callsign_cut in ({calls})  {bands} And mm=0 And {valid}
  Group by callsign_cut,band,qsodate Order by callsign_cut,band,qsodate asc;

-- The one station of MEMA, on any band.
@MEMA
  Select min(qsodate),callsign, qsodateformatted,{qsotime} As qsotime,band,mode from log
  where{clause} callsign_cut IN ({call}) and mm=0 And {valid} {group}
