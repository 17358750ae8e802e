#pragma once

#include <QImage>
#include <QSize>

#include <array>
#include <vector>

// Smaller copies of a picture, for a view that shows it reduced: the cost of
// showing it then follows the size shown rather than the picture's.
//
// Pixels are averaged by area, each weighted by its alpha, so a transparent
// pixel's colour never shows in its neighbours and a flat area, opaque or
// not, keeps exactly its colour.

// picture (Format_ARGB32) averaged to size, which is no larger than
// picture's either way: each pixel of the result is the average of the
// picture's area it covers, a pixel cut by its edge counting by the part
// inside. As Format_ARGB32.
QImage AreaReduced(const QImage &picture, QSize size);

// picture (Format_ARGB32) at half its size each way, rounded down but never
// below one pixel.
QImage Halved(const QImage &picture);

// A picture with its chain of halvings, made once, at construction: each
// level half the one before each way, the last one pixel by one. Any size
// below the picture's is then one smooth step from the level just larger,
// whatever the picture's size. An object is used by one thread at a time.
class TReducedPicture {
public:
    // picture handed over (moved) is not copied when it is of 32 bits a pixel.
    explicit TReducedPicture(QImage picture);

    // The picture as Format_ARGB32.
    const QImage &Picture() const { return m_levels.front(); }
    // The picture, then its halvings.
    const std::vector<QImage> &Levels() const { return m_levels; }

    // The picture resized to size exactly (at least a pixel each way):
    // averaged down from the smallest level at least as large each way, or,
    // when size is larger either way, resized smoothly from the picture. The
    // last two sizes asked for are kept, so a view and its tiles both find
    // theirs made.
    QImage Sized(QSize size);

private:
    QImage Made(QSize size) const;

    std::vector<QImage> m_levels;
    std::array<QImage, 2> m_sized;
};
