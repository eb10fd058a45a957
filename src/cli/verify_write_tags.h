// verify --write-tags CATEGORY...: after the run, the result tags of every
// album of those categories go into its files through the tag engine, as
// "Write Tags to All" does in the window.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "library/album_records.h"
#include "library/index_tables.h"

// A category number as --json prints it; a category without albums (the
// corrupted tracks) or anything else is a usage error.
int parse_tag_category(const std::wstring& text);

// Queues the requests of the albums (each once, in the order given), waits
// for the tag engine and reports on standard error. False when a file could
// not be written.
bool write_result_tags(const std::vector<AlbumRecord>& albums, const std::vector<FileNameRecord>& file_names,
                       const std::vector<std::size_t>& chosen);
