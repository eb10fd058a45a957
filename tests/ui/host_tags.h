// The tags of audio files as the host's metaflac reads them. A program
// under wine cannot start it, so album_actions_e2e.py reads them on its
// behalf: a request file of paths goes into the bridge folder and the reply
// comes back beside it.
#pragma once
#include <optional>
#include <string>
#include <vector>

// "NAME=value" per tag, in the file's order (UTF-8); nothing for a file
// metaflac could not read. Fails the test when no reply comes.
using HostTags = std::optional<std::vector<std::string>>;
std::vector<HostTags> host_tags(const std::wstring& bridge_folder, const std::vector<std::wstring>& paths);

// The values of one tag (names compared without case).
std::vector<std::string> tag_values(const HostTags& tags, const std::string& name);
// The tags other than the two result tags.
std::vector<std::string> other_tags(const HostTags& tags);
