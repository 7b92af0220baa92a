-- Views shared by every club: the member lists, the ADIF export and the error lists.

-- Contacts with members of one club: {no} is the club's member-number column.
@worked
  Select qsodate,callsign_cut,qsodateformatted,{qsotime} As qsotime,band,mode, cont,
  dxcc,area,euarea,{no},{no}||callsign||{areapart}dxcc||cont
  as temp,qsodateformatted||' '||{qsotime}||' '||mode||' '||band as dxda from log where {no}<>'99999'
  and {valid} Order by {no},qsodate asc;

@ADIF
  Select callsign,qsodate,time_on,time_off,lower(band),qrg,mode,name,qth,case
  when cq_calc <> '' then cq_calc else cq end as cq,case
  when itu_calc <> '' then itu_calc else itu end as itu,case when state_calc <> ''
  and state<>state_calc then state_calc else state end
  as state,grid,tx_pwr,rx_pwr,euarea,dxda,iota,lh,wab,worked,comment,dxcc,case
  when dxcc in('K','KH','KL') then substr(cnty,4) else cnty end
  as county,lwra,whpa,wwff,wota,sota,swl,mygrid FROM log ORDER BY qsodate||time_on asc;

-- The error lists, one per error column.
@Error
  Select error from log where error <> '' Order by error asc;

@ErrorCQ
  Select error_cq from log where error_cq <> '' Order by error_cq asc;

@ErrorITU
  Select error_itu from log where error_itu <> '' Order by error_itu asc;

@ErrorStates
  Select error_state from log where error_state <> '' Order by error_state asc;
