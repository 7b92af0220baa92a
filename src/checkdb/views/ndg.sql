-- NDG award views: the base view [NDG] of Brazilian states (the islands PY0F,
-- PY0S and PY0T count as states of their own) and the three award views.

-- The base view makes no sanction lookup: the award views built on it apply their own.
@NDG
  Select qsodate,callsign, qsodateformatted,{qsotime} As qsotime,band,mode,dxccdmc as dxcc,case
  when dxccdmc='PY0F' then 'PY0F' when dxccdmc='PY0S' then 'PY0S' when dxccdmc='PY0T' then 'PY0T'
  else state end as nstate from log where dxccdmc in ('PY','PY0F','PY0S','PY0T')
  AND Length(nstate) in (2,4) And band in ({Bands10to160with75}) And mm=0 And {valid}
  Order by nstate,qsodate asc;

@WAB
  Select min(qsodate),callsign,qsodateformatted,qsotime,band,mode,nstate from NDG
  WHERE{clause} nstate<>'PY0A' Group by nstate;

-- {clause} is the whole " where qsodate>=..." or nothing.
@WARB
  Select min(qsodate),callsign,qsodateformatted,qsotime,band,mode,case
  when nstate in ('DF','GO','MS','MT') then 'Centro Oeste'
  when nstate in ('AL','BA','CE','MA','PB','PE','PI','RN','SE') then 'Nordeste'
  when nstate in ('AC','AM','AP','RO','RR','PA','TO') then 'Norte'
  when nstate in ('ES','MG','RJ','SP') then 'Sudeste' when nstate in ('PR','RS','SC') then 'Sul'
  end as regio from NDG{clause} Group by regio Having regio not null Order by regio,qsodate asc;

@WASA
  Select min(qsodate),callsign, qsodateformatted,{qsotime} As qsotime,band,mode,dxccdmc as dxcc
  from log where{clause}
  dxccdmc in ('8R','9Y','CE','CP','CX','FY','HC','HK','LU','OA','P4','PY','PJ2','PZ','VP8','YV','ZP')
  and band in ({Bands10to160with75}) and mm=0 And {valid}
  Group by dxccdmc Order by dxccdmc,qsodate asc;
