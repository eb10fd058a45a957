// Every icon group loads at every size the windows ask for, at 96, 120, 144
// and 192 DPI, from an image drawn at exactly that size (a group without it
// would be stretched from another one and look blurred).
#include <windows.h>
#include <shellapi.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "resources/icon_table.h"

namespace {

struct ImageSize {
  int width = -1;
  int height = -1;
  bool operator==(const ImageSize&) const = default;
};

std::ostream& operator<<(std::ostream& out, const ImageSize& size) {
  return out << size.width << " x " << size.height;
}

std::string label(const IconLoad& load, int dpi) {
  char text[160];
  std::snprintf(text, sizeof text, "group %d (%ls) at %d x %d, %d DPI", load.id, load.name, load.width, load.height, dpi);
  return text;
}

const void* resource_data(int id, const wchar_t* type, DWORD* size) {
  HMODULE module = GetModuleHandleW(nullptr);
  HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(id), type);
  if (!found) return nullptr;
  *size = SizeofResource(module, found);
  return LockResource(LoadResource(module, found));
}

std::uint32_t big_endian_32(const std::uint8_t* p) {
  return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

// The size of the image that the group offers for a request of cx x cy,
// read from the stored image itself (a PNG image for the large sizes, a
// bitmap with its mask, so twice as high, for the others).
ImageSize best_image_in_group(int group, int cx, int cy) {
  DWORD size = 0;
  auto* directory = static_cast<const BYTE*>(resource_data(group, RT_GROUP_ICON, &size));
  if (!directory) return {};
  const int icon = LookupIconIdFromDirectoryEx(const_cast<BYTE*>(directory), TRUE, cx, cy, LR_DEFAULTCOLOR);
  auto* image = static_cast<const std::uint8_t*>(resource_data(icon, RT_ICON, &size));
  if (!image) return {};
  static const std::uint8_t png_signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (size >= 24 && std::memcmp(image, png_signature, sizeof png_signature) == 0)
    return {static_cast<int>(big_endian_32(image + 16)), static_cast<int>(big_endian_32(image + 20))};
  if (size < sizeof(BITMAPINFOHEADER)) return {};
  BITMAPINFOHEADER header;
  std::memcpy(&header, image, sizeof header);
  return {header.biWidth, header.biHeight / 2};
}

// The icon's colour image, as its size and its 32-bit pixels.
struct IconImage {
  ImageSize size;
  std::vector<std::uint32_t> pixels;
  bool operator==(const IconImage&) const = default;
};

IconImage icon_image(HICON icon) {
  IconImage image;
  ICONINFO info{};
  if (!GetIconInfo(icon, &info)) return image;
  BITMAP bitmap{};
  GetObjectW(info.hbmColor, sizeof bitmap, &bitmap);
  image.size = {bitmap.bmWidth, bitmap.bmHeight};
  BITMAPINFO format{};
  format.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  format.bmiHeader.biWidth = bitmap.bmWidth;
  format.bmiHeader.biHeight = -bitmap.bmHeight;
  format.bmiHeader.biPlanes = 1;
  format.bmiHeader.biBitCount = 32;
  format.bmiHeader.biCompression = BI_RGB;
  image.pixels.resize(static_cast<std::size_t>(bitmap.bmWidth) * static_cast<std::size_t>(bitmap.bmHeight));
  HDC screen = GetDC(nullptr);
  GetDIBits(screen, info.hbmColor, 0, static_cast<UINT>(bitmap.bmHeight), image.pixels.data(), &format, DIB_RGB_COLORS);
  ReleaseDC(nullptr, screen);
  DeleteObject(info.hbmColor);
  DeleteObject(info.hbmMask);
  return image;
}

ImageSize icon_size(HICON icon) { return icon_image(icon).size; }
std::vector<std::uint32_t> icon_pixels(HICON icon) { return icon_image(icon).pixels; }

ImageSize loaded_icon_size(int group, int cx, int cy) {
  const OwnedIcon icon = load_icon(group, cx, cy);
  return icon ? icon_size(icon.get()) : ImageSize{};
}

BOOL CALLBACK collect_group(HMODULE, LPCWSTR, LPWSTR name, LONG_PTR groups) {
  if (IS_INTRESOURCE(name)) reinterpret_cast<std::set<int>*>(groups)->insert(static_cast<int>(reinterpret_cast<ULONG_PTR>(name)));
  return TRUE;
}

std::set<int> groups_in_module() {
  std::set<int> groups;
  EnumResourceNamesW(GetModuleHandleW(nullptr), RT_GROUP_ICON, collect_group, reinterpret_cast<LONG_PTR>(&groups));
  return groups;
}

TEST(IconGroups, EveryLoadFindsAnImageDrawnAtItsSize) {
  for (const IconLoad& load : kIconLoads) {
    for (int dpi : kDpis) {
      if (!load.scaled && dpi != 96) continue;
      const int cx = load.scaled ? scaled_size(load.width, dpi) : load.width;
      const int cy = load.scaled ? scaled_size(load.height, dpi) : load.height;
      SCOPED_TRACE(label(load, dpi));
      EXPECT_EQ(best_image_in_group(load.id, cx, cy), (ImageSize{cx, cy}));
      EXPECT_EQ(loaded_icon_size(load.id, cx, cy), (ImageSize{cx, cy}));
    }
  }
}

TEST(IconGroups, TheProgramCarriesExactlyTheGroupsItLoads) {
  std::set<int> expected;
  for (const IconLoad& load : kIconLoads) expected.insert(load.id);
  EXPECT_EQ(groups_in_module(), expected);
}

// The shell, and the crash report through ExtractIconW, show the first
// icon group of the file: that must be the application icon.
TEST(IconGroups, TheApplicationIconComesFirstInTheFile) {
  ASSERT_FALSE(groups_in_module().empty());
  EXPECT_EQ(*groups_in_module().begin(), IDI_APP);
  wchar_t path[MAX_PATH];
  ASSERT_GT(GetModuleFileNameW(nullptr, path, MAX_PATH), 0u);
  HICON first = ExtractIconW(GetModuleHandleW(nullptr), path, 0);
  ASSERT_NE(first, reinterpret_cast<HICON>(1));  // "not an executable"
  const OwnedIcon extracted(first);
  ASSERT_NE(extracted, nullptr);
  const ImageSize size = icon_size(extracted.get());
  const OwnedIcon app = load_icon(IDI_APP, size.width, size.height);
  ASSERT_NE(app, nullptr);
  EXPECT_EQ(icon_pixels(extracted.get()), icon_pixels(app.get()));
}

}  // namespace
