/*
 * Feeds bytes into one XXH3 128-bit streaming state, kept behind a pointer so the header needs no
 * xxhash include; result reads it without ending it, so adding may go on.
 */
#include "formats/files/ContentHash.h"

// The library's functions inlined here: nothing to link at run time.
#define XXH_INLINE_ALL
#include <xxhash.h>

struct ContentHash::State {
    XXH3_state_t xxh;
};

ContentHash::ContentHash() : state_(std::make_unique<State>()) { XXH3_128bits_reset(&state_->xxh); }

ContentHash::~ContentHash() = default;

void ContentHash::addData(QByteArrayView bytes)
{
    if (!bytes.isEmpty())
        XXH3_128bits_update(&state_->xxh, bytes.data(), size_t(bytes.size()));
}

QByteArray ContentHash::result() const
{
    XXH128_canonical_t canonical;
    XXH128_canonicalFromHash(&canonical, XXH3_128bits_digest(&state_->xxh));
    // The canonical form is big-endian, so the 16 bytes match on any machine.
    return QByteArray(reinterpret_cast<const char*>(canonical.digest), sizeof(canonical.digest));
}
