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

void answerWholeText(const QString &text, const ClipboardRequest &request,
                     const ClipboardAnswer &answer) {
    // Two bytes of UTF-16 make at most three of UTF-8: only a text near the bound is measured.
    if (request.bound > 0 && std::size_t(text.size()) > request.bound / 3) {
        const std::size_t bytes = std::size_t(text.toUtf8().size());
        if (bytes > request.bound) {
            request.tooLong(bytes);
            return;
        }
    }
    if (request.part) {
        if (!text.isEmpty()) {
            request.part(text);
        }
        answer({});
        return;
    }
    answer(text);
}

void readWithQClipboard(ClipboardSource source, const ClipboardRequest &request,
                        const ClipboardAnswer &answer) {
    answerWholeText(QGuiApplication::clipboard()->text(modeOf(source)), request, answer);
}

ClipboardReader::ClipboardReader(QObject *parent) : QObject(parent) {}

ClipboardReader::~ClipboardReader() = default;

void ClipboardReader::read(ClipboardSource source, ClipboardAnswer done, ClipboardRequest request) {
    cancel();
    done_ = std::move(done);
    const quint64 read = ++read_;
    // The answer may come after this reader has gone (a test's hook keeps it), or for a read
    // already abandoned: each is then dropped, and so are its parts.
    const QPointer<ClipboardReader> reader(this);
    const auto current = [reader, read] { return reader && reader->read_ == read; };
    ClipboardAnswer answer = [reader, read](const QString &text) {
        if (reader) {
            reader->answered(read, text);
        }
    };
    if (request.tooLong) {
        request.tooLong = [reader, read, current,
                           tooLong = std::move(request.tooLong)](std::size_t length) {
            if (current()) {
                reader->ended(read);
                tooLong(length);
            }
        };
    }
    if (request.part) {
        request.part = [current, part = std::move(request.part)](const QString &text) {
            if (current()) {
                part(text);
            }
        };
    }
    if (readHook()) {
        // A test's text comes whole, as Qt's read gives it.
        readHook()(source, [request, answer = std::move(answer)](const QString &text) {
            answerWholeText(text, request, answer);
        });
        return;
    }
    std::unique_ptr<PendingClipboardRead> pending =
        readClipboardText(source, request, std::move(answer));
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

void ClipboardReader::ended(quint64 read) {
    if (read != read_) {
        return;
    }
    ++read_;
    done_ = nullptr;
    if (pending_) {
        QTimer::singleShot(
            0, [finished = std::shared_ptr<PendingClipboardRead>(std::move(pending_))] {});
    }
}

void setClipboardReadHook(ClipboardReadHook hook) {
    readHook() = std::move(hook);
}

} // namespace ui
