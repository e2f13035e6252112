#pragma once
#include <cstdint>

// A share of SQLite's hard heap limit. The limit is one number for the whole process, while the
// memory a connection may need depends on its image; so every open VarDatabase holds a share and
// the limit is HeapFloor plus HeapPerImageByte times the images of all open handles together. One
// handle (Varpick) is capped at a few times its image; handles open side by side (tests) never
// starve each other. With no share held the limit is what it was before the first share.
class HeapShare {
public:
    HeapShare();  // holds a share without an image: the floor applies
    ~HeapShare();
    HeapShare(const HeapShare&) = delete;
    HeapShare& operator=(const HeapShare&) = delete;

    // Sets this share's image size and the limit that follows; called before the image is allocated.
    void SetImageBytes(std::int64_t bytes);

    // The limit while shares are held: the floor covers the page cache, the schema and the
    // statements of a small image; the factor covers the image itself, one sort of its rows and a
    // list of its texts.
    static constexpr std::int64_t HeapFloor = 64LL * 1024 * 1024;
    static constexpr std::int64_t HeapPerImageByte = 4;

private:
    std::int64_t imageBytes = 0;
};
