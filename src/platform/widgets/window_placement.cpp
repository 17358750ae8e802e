#include "window_placement.h"

#include <QApplication>
#include <QRegion>
#include <QWidget>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <tuple>

namespace {

// The room rooms leave beside obstacle: for each room that overlaps it,
// the parts of the room to its left, right, top and bottom, each as large
// as the room allows.
std::vector<QRect> RoomsBeside(const std::vector<QRect> &rooms, const QRect &obstacle)
{
    std::vector<QRect> split;
    for (const QRect &room : rooms) {
        if (!room.intersects(obstacle)) {
            split.push_back(room);
            continue;
        }
        if (obstacle.left() > room.left())
            split.emplace_back(room.left(), room.top(), obstacle.left() - room.left(), room.height());
        if (obstacle.right() < room.right())
            split.emplace_back(obstacle.right() + 1, room.top(), room.right() - obstacle.right(), room.height());
        if (obstacle.top() > room.top())
            split.emplace_back(room.left(), room.top(), room.width(), obstacle.top() - room.top());
        if (obstacle.bottom() < room.bottom())
            split.emplace_back(room.left(), obstacle.bottom() + 1, room.width(), room.bottom() - obstacle.bottom());
    }
    return split;
}

// The edges a window extent long may stand at along one axis of available,
// from low to high: the ends of the axis, and touching or level with each
// window of others on either side; each kept within the axis as far as the
// extent allows.
std::vector<int> Stops(int low, int high, int extent, const std::vector<std::pair<int, int>> &spans)
{
    const int last = std::max(low, high + 1 - extent);
    std::vector<int> stops = {low, last};
    for (const auto &[from, to] : spans) {
        for (int stop : {to + 1, from - extent, from, to + 1 - extent})
            stops.push_back(std::clamp(stop, low, last));
    }
    std::sort(stops.begin(), stops.end());
    stops.erase(std::unique(stops.begin(), stops.end()), stops.end());
    return stops;
}

// How far apart two spans of an axis are: 0 when they touch or overlap.
int Apart(int from, int to, int otherFrom, int otherTo)
{
    return std::max({0, otherFrom - to - 1, from - otherTo - 1});
}

} // namespace

std::vector<QRect> FreeRooms(const QRect &available, const std::vector<QRect> &others)
{
    std::vector<QRect> rooms = {available};
    for (const QRect &other : others)
        rooms = RoomsBeside(rooms, other);
    std::vector<QRect> largest;
    for (std::size_t i = 0; i < rooms.size(); ++i) {
        const auto holds = [&](std::size_t j) {
            return rooms[j].contains(rooms[i]) && (rooms[j] != rooms[i] || j < i);
        };
        bool inside = false;
        for (std::size_t j = 0; j < rooms.size() && !inside; ++j)
            inside = j != i && holds(j);
        if (!inside && !rooms[i].isEmpty())
            largest.push_back(rooms[i]);
    }
    return largest;
}

qint64 CoveredArea(const QRect &rect, const std::vector<QRect> &others)
{
    QRegion covered;
    for (const QRect &other : others)
        covered += other & rect;
    qint64 area = 0;
    for (const QRect &part : covered)
        area += qint64(part.width()) * part.height();
    return area;
}

QPoint PlaceWindow(const QRect &available, const QMargins &frame, const QRect &owner,
                   const std::vector<QRect> &others, QSize size)
{
    const QSize outer = size.grownBy(frame);
    std::vector<QRect> windows = others;
    windows.push_back(owner);
    std::vector<std::pair<int, int>> across, down;
    for (const QRect &window : windows) {
        across.emplace_back(window.left(), window.right());
        down.emplace_back(window.top(), window.bottom());
    }
    // Beside the owner on its right, then its left, before anywhere else.
    const auto side = [&owner](const QRect &place) {
        return place.left() > owner.right() ? 0 : place.right() < owner.left() ? 1 : 2;
    };
    const auto rank = [&](const QRect &place) {
        const int apart = Apart(place.left(), place.right(), owner.left(), owner.right())
                        + Apart(place.top(), place.bottom(), owner.top(), owner.bottom());
        return std::tuple(CoveredArea(place, windows), apart, side(place) == 2, std::abs(place.top() - owner.top()),
                          side(place), std::abs(place.left() - owner.left()), place.top(), place.left());
    };
    std::optional<QRect> best;
    for (int y : Stops(available.top(), available.bottom(), outer.height(), down)) {
        for (int x : Stops(available.left(), available.right(), outer.width(), across)) {
            const QRect place(QPoint(x, y), outer);
            if (!best || rank(place) < rank(*best))
                best = place;
        }
    }
    return best->topLeft();
}

QMargins WindowFrame(const QWidget &window)
{
    const QRect outer = window.frameGeometry();
    const QRect inner = window.geometry();
    return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
            outer.bottom() - inner.bottom()};
}

std::vector<QRect> OtherWindowFrames(const QWidget &window)
{
    std::vector<QRect> frames;
    for (const QWidget *widget : QApplication::topLevelWidgets()) {
        const Qt::WindowType type = widget->windowType();
        if (widget != &window && widget->isVisible() && (type == Qt::Window || type == Qt::Dialog))
            frames.push_back(widget->frameGeometry());
    }
    return frames;
}
