/*
 * Hands each request's path and tags to the tag engine's queue, in order.
 */
#include "ui/album_tag_actions.h"

#include "library/tag_engine.h"

void queue_tag_requests(const std::vector<TagRequest>& requests) {
  for (const TagRequest& request : requests) queue_tag_job(request.path, request.tags);
}
