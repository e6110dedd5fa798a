#pragma once
#include <QIODevice>

// Reads another device from its reading position on, up to a number of
// bytes, and then reads as its end: a reader of one record or one file
// that may be damaged goes no further than the most a good one can hold,
// whatever lies behind. clipped() tells whether bytes were left behind.
class BoundedReader : public QIODevice {
public:
    BoundedReader(QIODevice& in, qint64 limit);

    bool isSequential() const override { return true; }
    // Whether a read stopped at the limit with bytes of in still unread.
    bool clipped() const { return clipped_; }
    // How many bytes were read through it.
    qint64 taken() const { return taken_; }

protected:
    qint64 readData(char* data, qint64 size) override;
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QIODevice& in_;
    qint64 left_;
    qint64 taken_ = 0;
    bool clipped_ = false;
};
