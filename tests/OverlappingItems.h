#pragma once
// Three stored items that overlap on the figure, for the tests of the worn
// list's layers and of picking on the figure: every item has a pixel of its
// own, each pair shares one, and all three share one. Their colours have
// red and blue differing, so that a swap of the two shows.
#include "TestSupport.h"

#include <QList>
#include <QPoint>
#include <QString>

#include <algorithm>

namespace OverlappingItems {

inline constexpr int kRed = 255;         // Alpha
inline constexpr int kBlue = 16711680;   // Beta
inline constexpr int kMixed = 0x123456;  // Gamma: red 0x56, green 0x34, blue 0x12

// Points on BodyPic.
inline const QPoint kOwnA(20, 40), kOwnB(30, 50), kOwnC(40, 60);
inline const QPoint kAll(60, 100), kAB(61, 100), kAC(62, 100), kBC(63, 100);
inline const QPoint kUntouched(150, 400);  // no item paints here

struct Item {
    QString name;
    int colour;
    QPoint offset;
    QList<QPoint> points;  // on BodyPic
};

inline const Item kItems[] = {
    {"Alpha", kRed, {20, 40}, {kOwnA, kAll, kAB, kAC}},
    {"Beta", kBlue, {30, 50}, {kOwnB, kAll, kAB, kBC}},
    {"Gamma", kMixed, {40, 60}, {kOwnC, kAll, kAC, kBC}},
};

inline const Item& item(const QString& name)
{
    for (const Item& it : kItems)
        if (it.name == name)
            return it;
    return kItems[0];
}

// The three items' records, their pixels column by column as capturing
// stores them.
inline QByteArray itemData()
{
    QByteArray bytes;
    for (const Item& it : kItems) {
        QList<ItemPixel> pixels;
        for (const QPoint& p : it.points)
            pixels.append({it.colour, p.x() - it.offset.x(), p.y() - it.offset.y()});
        std::sort(pixels.begin(), pixels.end(),
                  [](const ItemPixel& a, const ItemPixel& b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
        bytes += itemRecord(it.name.toLatin1(), it.offset.x(), it.offset.y(), pixels);
    }
    return bytes;
}

}  // namespace OverlappingItems
