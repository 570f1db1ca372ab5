// The button's sounds. A step of an interaction (click, pointer in, pointer out, press, release)
// names a slot: nothing, one of the ten built-in sounds, or one of the two user-chosen files. A
// built-in sound is copied from the resources to a work file in the temporary folder, one file
// per kind of step, and played from there; a user's file is played where it is.

#include "kelvoclick.h"

#include "resources.h"
#include "sound.h"
#include "textfile.h"

#include <QDir>

namespace kelvo {

namespace {

constexpr int kFirstBuiltInSlot = SoundSlot::Sound_1;
constexpr int kLastBuiltInSlot = SoundSlot::Sound_10;
constexpr int kCustomSlot1 = SoundSlot::Sound_Custom1;
constexpr int kCustomSlot2 = SoundSlot::Sound_Custom2;
// The built-in sound of slot N is the custom resource N + 100.
constexpr int kBuiltInResourceBase = 100;

bool IsKindWord(const QString& kind) {
    for (const char* word : {"Click", "In", "Out", "Down", "Up"}) {
        if (kind == QLatin1String(word)) return true;
    }
    return false;
}

}  // namespace

Status KelvoClick::PlayButtonSound(int slot, const QString& kind) {
    if (slot == kCustomSlot1 || slot == kCustomSlot2) {
        const QString file = slot == kCustomSlot1 ? soundCustom1() : soundCustom2();
        if (file.isEmpty()) return ok();
        // A relative name is resolved against the current folder, as the user's own file
        // dialogs and command lines do.
        return soundPlayer().play(file);
    }
    if (slot < kFirstBuiltInSlot || slot > kLastBuiltInSlot) return ok();

    // The kind word becomes part of a file name, so only the five words are let through.
    if (!IsKindWord(kind)) return fail(QStringLiteral("\"%1\" is not the name of a step that has a sound").arg(kind));

    // TempFolder is read from "tmp", then "temp", when the control reads its properties. Those
    // variables are seldom set on this platform, and a control that never read a store has no
    // TempFolder at all; writing to "/sound...wav" at the root would fail or, worse, succeed for
    // a privileged user. Both cases take the system's temporary folder instead.
    const QString folder = tempFolder_.isEmpty() ? QDir::tempPath() : tempFolder_;
    const QString workFile = QDir(folder).filePath(QStringLiteral("sound%1.wav").arg(kind));

    auto bytes = LoadCustomResource(slot + kBuiltInResourceBase);
    if (!bytes) return fail(bytes.error());
    // The work file is rewritten on every play, so a file changed or removed between plays
    // heals itself. It is written over its start and never truncated: a longer sound written
    // earlier keeps its tail, which the player ignores because it reads only the length in the
    // wave header. The temporary folder is shared with other users, so the write refuses links
    // and other people's files; the sound then stays silent.
    if (Status written = WriteBytesAtStartNoFollow(workFile, *bytes); !written) return written;
    return soundPlayer().play(workFile);
}

}  // namespace kelvo
