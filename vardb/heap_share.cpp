/*
 * Keeps SQLite's process-wide hard heap limit at HeapFloor plus HeapPerImageByte times the image
 * bytes of all live shares, restoring the earlier limit once none remain; sharesMutex guards the
 * shared count and sum.
 */
#include "vardb/heap_share.h"

#include <sqlite3.h>

#include <mutex>

namespace {

std::mutex sharesMutex;
int sharesHeld = 0;
std::int64_t imageBytesHeld = 0;
sqlite3_int64 limitBefore = 0;  // the limit found when the first share was taken

// Called with sharesMutex held.
void ApplyLimit()
{
    sqlite3_hard_heap_limit64(sharesHeld > 0 ? HeapShare::HeapFloor + HeapShare::HeapPerImageByte * imageBytesHeld
                                             : limitBefore);
}

}  // namespace

HeapShare::HeapShare()
{
    std::lock_guard<std::mutex> lock(sharesMutex);
    // A negative argument only reads the limit, kept here for when the last share goes.
    if (sharesHeld++ == 0)
        limitBefore = sqlite3_hard_heap_limit64(-1);
    ApplyLimit();
}

HeapShare::~HeapShare()
{
    std::lock_guard<std::mutex> lock(sharesMutex);
    imageBytesHeld -= imageBytes;
    --sharesHeld;
    ApplyLimit();
}

void HeapShare::SetImageBytes(std::int64_t bytes)
{
    std::lock_guard<std::mutex> lock(sharesMutex);
    imageBytesHeld += bytes - imageBytes;
    imageBytes = bytes;
    ApplyLimit();
}
