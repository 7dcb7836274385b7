// .WAV playback through Qt Multimedia.
#include "platform/qt/sound_player.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QSoundEffect>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <cstdint>

namespace planorex {

namespace {

// Plays one sound at a time through a single QSoundEffect, which is created at the first Play and
// reused. A synchronous Play runs a nested event loop with a polling timer until the sound ends,
// fails or exceeds a time limit taken from the file's header by WavDurationMs.
std::uint32_t Read32(const QByteArray& bytes, qsizetype at) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData() + at);
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

constexpr int kUnknownLengthWaitMs = 2000;
constexpr int kLongestWaitMs = 60000;

}  // namespace

int WavDurationMs(const QString& hostPath) {
    QFile file(hostPath);
    if (!file.open(QIODevice::ReadOnly)) {
        return -1;
    }
    // The chunks before the sound data are small; 64 KiB is plenty for any header.
    QByteArray bytes = file.read(65536);
    if (bytes.size() < 12 || !bytes.startsWith("RIFF") || bytes.mid(8, 4) != "WAVE") {
        return -1;
    }
    std::uint32_t byteRate = 0;
    qsizetype at = 12;
    while (at + 8 <= bytes.size()) {
        QByteArray id = bytes.mid(at, 4);
        std::uint32_t size = Read32(bytes, at + 4);
        at += 8;
        if (id == "fmt ") {
            if (size < 16 || at + 16 > bytes.size()) {
                return -1;
            }
            // The average bytes per second stand 8 bytes into the format chunk, which has to come
            // before the data chunk.
            byteRate = Read32(bytes, at + 8);
        } else if (id == "data") {
            if (byteRate == 0) {
                return -1;
            }
            // The product needs 64 bits for larger files. A size of 88200 at 44100 bytes per
            // second gives 2000 ms.
            return static_cast<int>(
                std::min<std::uint64_t>(std::uint64_t{size} * 1000 / byteRate, INT32_MAX));
        }
        if (size > static_cast<std::uint64_t>(bytes.size() - at)) {
            return -1;
        }
        // RIFF chunks are padded to even length: a size of 5 advances 6 bytes.
        at += size + (size & 1);
    }
    return -1;
}

SoundPlayer::SoundPlayer() = default;
SoundPlayer::~SoundPlayer() = default;

void SoundPlayer::Play(const QString& hostPath, bool synchronous) {
    if (!QFile::exists(hostPath)) {
        return;
    }
    if (!effect_) {
        effect_ = std::make_unique<QSoundEffect>();
    }
    // With one shared effect, a new sound cuts off the previous one.
    effect_->stop();
    effect_->setSource(QUrl::fromLocalFile(hostPath));
    effect_->play();
    if (!synchronous) {
        return;
    }
    int duration = WavDurationMs(hostPath);
    int limit = duration < 0 ? kUnknownLengthWaitMs : std::min(duration + 1000, kLongestWaitMs);
    QElapsedTimer clock;
    clock.start();
    bool started = false;
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (effect_->isPlaying()) {
            started = true;
        }
        // The source may still be loading at the first polls, so silence means the end only once
        // playing has been seen.
        bool finished = started && !effect_->isPlaying();
        if (finished || effect_->status() == QSoundEffect::Error || clock.elapsed() >= limit) {
            loop.quit();
        }
    });
    poll.start(10);
    // Only the sound's own events: a synchronous sound does not let the user act meanwhile.
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

void SoundPlayer::Stop() {
    if (effect_) {
        effect_->stop();
    }
}

bool SoundPlayer::Playing() const {
    return effect_ && effect_->isPlaying();
}

}  // namespace planorex
