#include "formats/text/BoundedReader.h"

BoundedReader::BoundedReader(QIODevice& in, qint64 limit) : in_(in), left_(qMax<qint64>(limit, 0))
{
    open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

qint64 BoundedReader::readData(char* data, qint64 size)
{
    if (left_ == 0) {
        // The limit is reached: one byte more tells whether it cut anything.
        char more = 0;
        if (!clipped_ && in_.peek(&more, 1) == 1)
            clipped_ = true;
        return 0;
    }
    const qint64 got = in_.read(data, qMin(size, left_));
    if (got > 0) {
        left_ -= got;
        taken_ += got;
    }
    return got;
}
