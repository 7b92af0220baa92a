-- YB6DXC award views: one station list per award, with the award's condition
-- (an entity, or a prefix list of YbPrefixes re-quoted by the program).

@station
  Select qsodate,callsign_cut, qsodateformatted,{qsotime} As qsotime,band,mode FROM log
  where{clause} {condition} And mm = 0 And band in ({Bands6to160}) And {valid}
  Group by callsign_cut Order by callsign_cut,qsodate asc;
