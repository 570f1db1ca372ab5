#pragma once
// A read-only device over bytes in memory, for handing pictures held in memory to Qt's decoders.

#include <QByteArray>
#include <QIODevice>

#include <algorithm>

namespace kelvo {

// QBuffer always opens unbuffered, so a decoder that reads a byte at a time (Qt's run-length
// bitmap reader does) sends every byte through the device's whole read path. This device keeps
// QIODevice's own buffer, which answers such reads directly. The bytes are shared, not copied.
class BytesDevice final : public QIODevice {
public:
    explicit BytesDevice(QByteArray bytes) : bytes_(std::move(bytes)) { QIODevice::open(QIODevice::ReadOnly); }

    qint64 size() const override { return bytes_.size(); }
    // QIODevice moves its own position and seeks the device to it before every read it passes on.
    // As in a QBuffer, there is no position past the end.
    bool seek(qint64 pos) override {
        if (pos > bytes_.size() || !QIODevice::seek(pos)) return false;
        at_ = pos;
        return true;
    }

protected:
    qint64 readData(char* data, qint64 maxSize) override {
        const qint64 count = std::max<qint64>(0, std::min(maxSize, bytes_.size() - at_));
        std::copy_n(bytes_.constData() + at_, count, data);
        at_ += count;
        return count;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray bytes_;
    qint64 at_ = 0;
};

}  // namespace kelvo
