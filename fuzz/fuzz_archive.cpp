// A shared doll's archive: DollArchive::open, read through the archive
// library within the bounds of a doll, and checked as one doll.
#include "FuzzInput.h"
#include "formats/share/DollArchive.h"

#include <QSet>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    InputDevice in(inputBytes(data, size));
    SharedDoll::Refusal refusal;
    DollArchive::Contents counts;
    const SharedDoll::Doll doll = DollArchive::open(in, QStringLiteral("fuzz.zip"), &refusal, &counts);
    // What is unpacked stays within a doll's bounds, refused or not.
    if (counts.unpacked > SharedDoll::kMaxUnpacked + (64 << 10))
        abort();
    if (refusal) {
        if (!doll.files.isEmpty() || refusal.detail.isEmpty())
            abort();
        return 0;
    }
    // An accepted doll: one file a role, each a plain name within its
    // bound, the project file among them.
    QSet<int> roles;
    QSet<QString> names;
    for (const SharedDoll::File& file : doll.files) {
        if (roles.contains(int(file.role)) || !SharedDoll::nameProblem(file.name).isEmpty() ||
            file.bytes.size() > SharedDoll::maxBytes(file.role) || names.contains(file.name.toCaseFolded()))
            abort();
        roles.insert(int(file.role));
        names.insert(file.name.toCaseFolded());
    }
    if (!doll.file(SharedDoll::Role::Project) || !doll.file(SharedDoll::Role::ItemData) ||
        !doll.file(SharedDoll::Role::BodyPicture))
        abort();
    return 0;
}
