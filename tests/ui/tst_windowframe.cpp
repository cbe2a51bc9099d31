// The frame an X11 window manager draws, from what the X server and the window manager say of a
// window: its _NET_FRAME_EXTENTS (left, right, top, bottom), else the window manager's window
// that holds it, else the window itself; where a framed window is moved to for its frame to
// stand at a corner; and the frame's size from the answer to a frame request.
#include "ui/platform/windowframe.h"

#include <QTest>

#include <optional>
#include <vector>

namespace {

// A window of the main window's size at 100,200, and extents whose four numbers all differ, so
// that any two read in each other's place give another frame.
const QPoint origin(100, 200);
const QSize size(441, 385);
const QList<quint32> extents{1, 2, 23, 4};
// The window manager's window that holds it, as twm makes one: one pixel of border.
const QRect holder(90, 170, 460, 420);

std::vector<std::uint32_t> items(const QList<quint32> &list) {
    return {list.begin(), list.end()};
}

} // namespace

class TestWindowFrame : public QObject {
    Q_OBJECT
private slots:
    void frameAsItStands_data() {
        QTest::addColumn<int>("border");
        QTest::addColumn<QList<quint32>>("extents");
        QTest::addColumn<bool>("reparented");
        QTest::addColumn<QRect>("holder"); // inside its border; none where null
        QTest::addColumn<QRect>("frame");
        QTest::addColumn<bool>("fromExtents");
        // Where the window is moved to for its frame to stand at 10,20.
        QTest::addColumn<QPoint>("moveTo");
        const QRect none;
        QTest::newRow("extents grow it by left, right, top and bottom")
            << 0 << extents << true << holder << QRect(99, 177, 444, 412) << true << QPoint(10, 20);
        QTest::newRow("extents grow it with its own border")
            << 2 << extents << true << holder << QRect(97, 175, 448, 416) << true << QPoint(10, 20);
        QTest::newRow("extents of nought are a frame all the same")
            << 0 << QList<quint32>{0, 0, 0, 0} << true << holder << QRect(origin, size) << true
            << QPoint(10, 20);
        QTest::newRow("no extents: the holder with its border, moved inside it")
            << 0 << QList<quint32>{} << true << holder << QRect(89, 169, 462, 422) << false
            << QPoint(11, 21);
        QTest::newRow("three items tell nothing: the holder")
            << 0 << QList<quint32>{1, 2, 23} << true << holder << QRect(89, 169, 462, 422) << false
            << QPoint(11, 21);
        QTest::newRow("five items tell nothing: the holder")
            << 0 << QList<quint32>{1, 2, 23, 4, 5} << true << holder << QRect(89, 169, 462, 422)
            << false << QPoint(11, 21);
        QTest::newRow("a width beyond X's coordinates tells nothing: the holder")
            << 0 << QList<quint32>{1, 2, 0xffffffff, 4} << true << holder
            << QRect(89, 169, 462, 422) << false << QPoint(11, 21);
        QTest::newRow("no window manager: the window itself, with its border")
            << 3 << QList<quint32>{} << false << none << QRect(97, 197, 447, 391) << false
            << QPoint(10, 20);
        QTest::newRow("a holder that could not be read: the window itself")
            << 0 << QList<quint32>{} << true << none << QRect(origin, size) << false
            << QPoint(10, 20);
    }
    void frameAsItStands() {
        QFETCH(int, border);
        QFETCH(QList<quint32>, extents);
        QFETCH(bool, reparented);
        QFETCH(QRect, holder);
        QFETCH(QRect, frame);
        QFETCH(bool, fromExtents);
        QFETCH(QPoint, moveTo);
        std::optional<ui::WindowGeometry> held;
        if (!holder.isNull()) {
            held =
                ui::WindowGeometry{.origin = holder.topLeft(), .size = holder.size(), .border = 1};
        }
        const std::vector<std::uint32_t> read = items(extents);
        const ui::StandingFrame standing = ui::frameAsItStands(
            {.origin = origin, .size = size, .border = border}, read, reparented, held);
        QCOMPARE(standing.rect, frame);
        QCOMPARE(standing.extents, fromExtents);
        QCOMPARE(standing.reparented, reparented);
        QCOMPARE(ui::framedMoveTarget(standing, QPoint(10, 20)), moveTo);
    }

    // The answer to a frame request, before the window is shown: the window's size grown by the
    // extents, or nothing where they tell nothing.
    void framedSize_data() {
        QTest::addColumn<QList<quint32>>("extents");
        QTest::addColumn<QSize>("framed"); // null: nothing known
        QTest::newRow("left and right widen it, top and bottom heighten it")
            << extents << QSize(444, 412);
        QTest::newRow("no answer") << QList<quint32>{} << QSize();
        QTest::newRow("three items") << QList<quint32>{1, 2, 23} << QSize();
        QTest::newRow("a width beyond X's coordinates")
            << QList<quint32>{0x8000, 0, 0, 0} << QSize();
        QTest::newRow("the widest a frame can be")
            << QList<quint32>{0x7fff, 0, 0, 0} << QSize(441 + 0x7fff, 385);
    }
    void framedSize() {
        QFETCH(QList<quint32>, extents);
        QFETCH(QSize, framed);
        const std::optional<QSize> answer = ui::framedSize(size, items(extents));
        QCOMPARE(answer.value_or(QSize()), framed);
    }
};

QTEST_GUILESS_MAIN(TestWindowFrame)
#include "tst_windowframe.moc"
