// The progress of tag writing, from the tag engine's pending count and the
// count when the writing began: 100 - pending x 100 / total, within 0-100.
#pragma once
#include <cstddef>

unsigned tag_progress_percent(std::size_t pending, std::size_t total);
