// The album actions that write or clear result tags, for the window's
// buttons and menu and for the console front end: the requests go to the
// tag engine's queue, whose progress the caller shows until pending_jobs()
// (library/tag_engine.h) is 0.
#pragma once
#include <vector>

#include "ui/album_tag_requests.h"

void queue_tag_requests(const std::vector<TagRequest>& requests);
