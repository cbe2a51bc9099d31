#pragma once
// A channel scroll bar: horizontal, 0 to 255, arrow step 1 and page step 16, a tab stop.
// While the thumb is dragged it reports each step through sliderMoved(); valueChanged() comes
// once when the value settles (arrow, track, key, end of a drag, a value set by the program).

#include <QScrollBar>

namespace ui {

class ChannelBar : public QScrollBar {
    Q_OBJECT
public:
    explicit ChannelBar(QWidget *parent = nullptr);

    // Where the bar stands now, the thumb's place during a drag included.
    int position() const { return sliderPosition(); }

protected:
    void keyPressEvent(QKeyEvent *event) override;
    // The style draws no focus on a scroll bar: the bar draws its own mark around its edge.
    void paintEvent(QPaintEvent *event) override;
};

} // namespace ui
