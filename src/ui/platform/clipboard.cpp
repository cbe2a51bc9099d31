#include "ui/platform/clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QPointer>
#include <QTimer>

#include <utility>

namespace ui {

namespace {

ClipboardReadHook &readHook() {
    static ClipboardReadHook hook;
    return hook;
}

QClipboard::Mode modeOf(ClipboardSource source) {
    return source == ClipboardSource::Selection ? QClipboard::Selection : QClipboard::Clipboard;
}

} // namespace

void copyToClipboard(const QString &text) {
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->setText(text, QClipboard::Clipboard);
    if (clipboard->supportsSelection()) {
        clipboard->setText(text, QClipboard::Selection);
    }
}

void copyImageToClipboard(const QImage &image) {
    auto *data = new QMimeData;
    data->setImageData(image);
    QGuiApplication::clipboard()->setMimeData(data, QClipboard::Clipboard);
}

bool selectionSupported() {
    return QGuiApplication::clipboard()->supportsSelection();
}

void readWithQClipboard(ClipboardSource source, const ClipboardAnswer &answer) {
    answer(QGuiApplication::clipboard()->text(modeOf(source)));
}

ClipboardReader::ClipboardReader(QObject *parent) : QObject(parent) {}

ClipboardReader::~ClipboardReader() = default;

void ClipboardReader::read(ClipboardSource source, ClipboardAnswer done) {
    cancel();
    done_ = std::move(done);
    const quint64 read = ++read_;
    // The answer may come after this reader has gone (a test's hook keeps it), or for a read
    // already abandoned: each is then dropped.
    ClipboardAnswer answer = [reader = QPointer<ClipboardReader>(this), read](const QString &text) {
        if (reader) {
            reader->answered(read, text);
        }
    };
    if (readHook()) {
        readHook()(source, std::move(answer));
        return;
    }
    std::unique_ptr<PendingClipboardRead> pending = readClipboardText(source, std::move(answer));
    if (read == read_ && done_) {
        pending_ = std::move(pending); // still under way
    }
}

void ClipboardReader::cancel() {
    ++read_;
    done_ = nullptr;
    pending_.reset();
}

void ClipboardReader::answered(quint64 read, const QString &text) {
    if (read != read_ || !done_) {
        return;
    }
    ++read_;
    // The platform's read answers from its own event handling: it ends on the next turn of the
    // event loop, not under its own feet.
    if (pending_) {
        QTimer::singleShot(
            0, [finished = std::shared_ptr<PendingClipboardRead>(std::move(pending_))] {});
    }
    const ClipboardAnswer done = std::exchange(done_, nullptr);
    done(text);
}

void setClipboardReadHook(ClipboardReadHook hook) {
    readHook() = std::move(hook);
}

} // namespace ui
