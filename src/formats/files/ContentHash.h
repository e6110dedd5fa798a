#pragma once
#include <QByteArray>
#include <QByteArrayView>

#include <memory>

// A 128-bit fingerprint of bytes that pass, to tell whether a file still
// holds what the program wrote. It is XXH3 (libxxhash): a deletion
// fingerprints both versions of an item data file of many megabytes on its
// way, where a cryptographic hash cost several times the rewrite itself.
// It guards against changes made meanwhile, not against a forger: whoever
// could forge one could change the file anyway.
class ContentHash {
public:
    ContentHash();
    ~ContentHash();
    ContentHash(const ContentHash&) = delete;
    ContentHash& operator=(const ContentHash&) = delete;

    void addData(QByteArrayView bytes);
    // The fingerprint of everything added so far, 16 bytes.
    QByteArray result() const;

private:
    struct State;
    std::unique_ptr<State> state_;
};
