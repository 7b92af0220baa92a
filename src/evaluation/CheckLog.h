#pragma once
// Award evaluation worker.
struct LogSource;

// Thread procedure started on Event_LogLoaded; source travels on as the data of the events it posts.
int CheckLog(LogSource* source);
