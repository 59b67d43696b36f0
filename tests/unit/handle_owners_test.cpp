// What pointer and picture writes show, over fakes that act as the system's
// loaders do, and that each write releases what the previous one made: the
// owners' live counts stay where they were across many writes, shared
// system cursors are never destroyed, and each made handle is destroyed
// exactly once.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "app/cursors.h"
#include "runtime/picture_owner.h"
#include "runtime/pointer_owner.h"

namespace pelvrin {
namespace {

struct FakeCursor {
  int id = 0;
  bool operator==(const FakeCursor&) const = default;
};

// The system's shared pointers, by the identifiers the platform gives them.
const std::map<int, std::string_view> kSystemPointers = {
    {32512, "arrow"},          {32513, "I-beam"},
    {32514, "hourglass"},      {32515, "crosshair"},
    {32516, "up arrow"},       {32642, "NW-SE arrow"},
    {32643, "NE-SW arrow"},    {32644, "W-E arrow"},
    {32645, "N-S arrow"},      {32646, "four-way arrow"},
    {32648, "slashed circle"}, {32649, "hand"},
    {32650, "arrow with hourglass"}, {32651, "arrow with question mark"},
};
constexpr int kSharedBase = 1 << 30;  // far above any id a file cursor gets

struct FakeCursorPlatform {
  using Cursor = FakeCursor;
  static inline int next = 1;
  static inline std::map<int, int> destroyed;  // id -> times
  // Like loading a system cursor by MAKEINTRESOURCE: only the low 16 bits of
  // the id reach the system, and an id it has no pointer for gives null.
  static Cursor load_system(std::int32_t id) {
    const int resource = static_cast<int>(static_cast<std::uint32_t>(id) & 0xFFFF);
    if (kSystemPointers.count(resource) == 0) return Cursor{};
    return Cursor{kSharedBase + resource};  // shared: must never reach destroy()
  }
  static Cursor from_file(std::string_view file, int /*dpi*/) {
    return first_icon_image(file) ? Cursor{next++} : Cursor{};
  }
  static void destroy(Cursor c) { ++destroyed[c.id]; }
};

using Pointer = PointerOwner<FakeCursorPlatform>;

std::string code(std::int32_t c) { return std::string(reinterpret_cast<const char*>(&c), 4); }

TEST(PointerOwner, WritesOfEveryFormLeaveTheLiveCountWhereItWas) {
  const int before = Pointer::live_count();
  {
    Pointer p;
    EXPECT_EQ(p.bytes(), code(0));
    const std::string writes[] = {std::string(crosshair_cursor), std::string(idle_pointer),
                                  code(14),  code(32649), code(0),
                                  std::string(crosshair_cursor), std::string(20, 'x'),
                                  std::string(idle_pointer)};
    for (int round = 0; round < 500; ++round) {
      for (const std::string& w : writes) {
        p.set(w);
        EXPECT_LE(Pointer::live_count(), before + 1);
      }
    }
    EXPECT_EQ(Pointer::live_count(), before + 1);  // the idle pointer, still shown
    EXPECT_EQ(p.bytes(), std::string(idle_pointer));
  }
  EXPECT_EQ(Pointer::live_count(), before);
  for (const auto& [id, times] : FakeCursorPlatform::destroyed) {
    EXPECT_LT(id, kSharedBase) << "a shared system cursor was destroyed";
    EXPECT_EQ(times, 1) << "cursor " << id;
  }
}

// What a control shows: "default" for its class pointer, "own" for a cursor
// made from file bytes, or the name of the shared system pointer.
std::string shown(const Pointer& p) {
  const FakeCursor c = p.cursor();
  if (c == FakeCursor{}) return "default";
  if (c.id < kSharedBase) return "own";
  return std::string(kSystemPointers.at(c.id - kSharedBase));
}

// Codes 1-14 are the standard pointers in their fixed order; other codes name
// a system pointer by its identifier; a code that names none gives the
// default pointer, as bytes that make no cursor do.
TEST(PointerOwner, EachFormShowsItsPointer) {
  struct Case {
    std::string bytes;
    const char* shows;
  };
  const Case cases[] = {
      {code(0), "default"},
      {code(1), "arrow"},
      {code(2), "crosshair"},
      {code(3), "I-beam"},
      {code(4), "hourglass"},
      {code(5), "arrow with question mark"},
      {code(6), "arrow with hourglass"},
      {code(7), "slashed circle"},
      {code(8), "four-way arrow"},
      {code(9), "NE-SW arrow"},
      {code(10), "N-S arrow"},
      {code(11), "NW-SE arrow"},
      {code(12), "W-E arrow"},
      {code(13), "up arrow"},
      {code(14), "hand"},
      {"\x0E", "hand"},  // one byte: the code in it
      {code(32649), "hand"},
      {code(32515), "crosshair"},
      {code(15), "default"},
      {code(65535), "default"},
      {code(-1), "default"},
      {code(-32649), "default"},
      // Above 16 bits: the low 16 name the hand or the arrow, the code does not.
      {code(0x17F89), "default"},
      {code(0x10000 + 32512), "default"},
      {code(0x7FFF7F89), "default"},
      {std::string(crosshair_cursor), "own"},
      {std::string(11, '\x01'), "default"},  // cursor-file bytes that make no cursor
  };
  Pointer p;
  EXPECT_EQ(shown(p), "default");
  for (const Case& c : cases) {
    p.set(c.bytes);
    EXPECT_EQ(shown(p), c.shows) << "bytes of size " << c.bytes.size() << ", code "
                                 << classify_pointer(c.bytes).code;
    EXPECT_EQ(p.bytes(), c.bytes);
  }
}

// A code written over a cursor made from a file releases that cursor at once
// and shows what the code names.
TEST(PointerOwner, ACodeAfterACursorFileReleasesTheFilesCursor) {
  struct Case {
    std::int32_t code;
    const char* shows;
  };
  const int before = Pointer::live_count();
  Pointer p;
  for (const Case& c : {Case{14, "hand"}, Case{0, "default"}, Case{32512, "arrow"},
                        Case{0x17F89, "default"}}) {
    SCOPED_TRACE(c.code);
    p.set(idle_pointer);
    const int file_cursor = p.cursor().id;
    ASSERT_EQ(shown(p), "own");
    ASSERT_EQ(Pointer::live_count(), before + 1);

    p.set(code(c.code));
    EXPECT_EQ(shown(p), c.shows);
    EXPECT_EQ(Pointer::live_count(), before);
    EXPECT_EQ(FakeCursorPlatform::destroyed[file_cursor], 1);
  }
}

template <int Tag>
struct FakeHandle {
  int id = 0;
  bool operator==(const FakeHandle&) const = default;
};

struct FakePicturePlatform {
  using Icon = FakeHandle<1>;
  using Bitmap = FakeHandle<2>;
  using Image = FakeHandle<3>;
  struct Size {
    int width, height;
  };
  static inline int next = 1;
  static inline int destroyed = 0;
  // Like the Win32 loader: the size, taken from the file's directory, is
  // written before the icon is made, and making it fails when the image data
  // is neither a bitmap (a 40-byte header first) nor a PNG.
  static Icon icon_from_file(std::string_view f, Size* s) {
    auto image = first_icon_image(f);
    if (!image) return {};
    *s = Size{image->width, image->height};
    const std::string_view data = image->data;
    const bool bitmap = data.substr(0, 4) == std::string_view("\x28\0\0\0", 4);
    const bool png = data.substr(0, 8) == "\x89PNG\r\n\x1A\n";
    if (!bitmap && !png) return {};
    return Icon{next++};
  }
  static Bitmap bitmap_from_file(std::string_view f, Size* s) {
    if (!parse_bitmap_file(f)) return {};
    *s = Size{2, 2};
    return Bitmap{next++};
  }
  static Image image_from_bytes(std::string_view, Size* s) {
    *s = Size{8, 8};
    return Image{next++};
  }
  static void destroy(Icon) { ++destroyed; }
  static void destroy(Bitmap) { ++destroyed; }
  static void destroy(Image) { ++destroyed; }
};

using Picture = PictureOwner<FakePicturePlatform>;

int live_pictures() {
  return Picture::live_icons() + Picture::live_bitmaps() + Picture::live_images();
}

TEST(PictureOwner, DragLikeWritesLeaveTheLiveCountWhereItWas) {
  const int before = live_pictures();
  const int destroyed_before = FakePicturePlatform::destroyed;
  {
    Picture picture;
    picture.set(crosshair_cursor);
    const int shown = live_pictures();
    EXPECT_EQ(shown, before + 1);
    for (int drag = 0; drag < 1000; ++drag) {
      picture.set(empty_picture);  // the box goes blank during a drag
      EXPECT_EQ(live_pictures(), before);
      EXPECT_EQ(picture.size().width, 0);
      picture.set(crosshair_cursor);  // and shows the cross again after it
      EXPECT_EQ(live_pictures(), shown);
      EXPECT_EQ(picture.size().width, 32);
    }
    // Other kinds replace each other too.
    picture.set("GIF89a and the rest");
    EXPECT_EQ(Picture::live_images(), 1);
    EXPECT_EQ(Picture::live_icons(), 0);
    picture.set(std::string("\x0A pcx is recognised but not decoded", 35));
    EXPECT_EQ(live_pictures(), before);
    picture.set("\xFF\xD8 jpeg");
    EXPECT_EQ(Picture::live_images(), 1);
  }
  EXPECT_EQ(live_pictures(), before);
  EXPECT_EQ(FakePicturePlatform::destroyed - destroyed_before, 1000 + 1 + 1 + 1);
}

TEST(PictureOwner, UnrecognisedOrBrokenBytesShowNothing) {
  Picture picture;
  for (std::string_view bytes : {std::string_view{}, std::string_view("hello"),
                                 std::string_view("BM but not a bitmap"),
                                 std::string_view("\0\0\1\0", 4)}) {
    picture.set(bytes);
    EXPECT_EQ(picture.icon(), FakeHandle<1>{}) << bytes;
    EXPECT_EQ(picture.bitmap(), FakeHandle<2>{}) << bytes;
    EXPECT_EQ(picture.size().width, 0) << bytes;
    EXPECT_EQ(picture.bytes(), std::string(bytes));
  }
}

// A cursor file whose directory reads well (32 x 32) but whose image data is
// no bitmap: the platform writes the size and then makes no icon.
std::string cursor_file_with_broken_image() {
  std::string f("\0\0\2\0\1\0", 6);
  f += std::string("\x20\x20\0\0\1\0\1\0", 8);  // 32 x 32, hotspot 1, 1
  f += std::string("\x28\0\0\0\x16\0\0\0", 8);  // 40 bytes at offset 22
  f += std::string(40, '\xEE');
  return f;
}

TEST(PictureOwner, AFailedLoadShowsNothingWhateverSizeTheLoaderWrote) {
  const std::string broken = cursor_file_with_broken_image();
  ASSERT_TRUE(first_icon_image(broken).has_value());
  const int before = live_pictures();
  Picture picture;
  picture.set(crosshair_cursor);
  ASSERT_EQ(picture.size().width, 32);

  picture.set(broken);
  EXPECT_EQ(picture.icon(), FakeHandle<1>{});
  EXPECT_EQ(picture.size().width, 0);
  EXPECT_EQ(picture.size().height, 0);
  EXPECT_EQ(picture.bytes(), broken);
  EXPECT_EQ(live_pictures(), before);
}

}  // namespace
}  // namespace pelvrin
