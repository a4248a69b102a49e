/*
 * Takes a directory's lock, or shows a refusal and ends the program, so a return from
 * LockSessionOrEnd means the lock was taken.
 */
#include "common/sessionlock.h"

#include "common/centertext.h"
#include "host/dos.h"
#include "host/keyboard.h"
#include "host/program.h"
#include "host/video.h"

namespace gvn {

std::string SessionInUseText(const std::string& dos_dir) {
    return "Another session is using " + dos_dir + " - end it first";
}

void LockSessionOrEnd(host::DirectoryLock& lock, const std::string& dos_dir) {
    if (lock.TryLock(dos_dir)) return;
    host::Color(15, 4);
    host::Cls();
    std::string text = SessionInUseText(dos_dir);
    int col = PlaceCentred(text, 76);
    host::PutText(12, col, text);
    host::Color(14, 4);
    std::string press = "Press any key";
    host::PutText(14, PlaceCentred(press, 76), press);
    host::WaitKey();
    host::Color(7, 0);
    host::End(1);
}

void LockSessionIfThereOrEnd(host::DirectoryLock& lock, const std::string& dos_dir) {
    // An empty name or a missing directory returns without a lock and without telling the caller,
    // who must not take a return as proof of holding one.
    if (!dos_dir.empty() && host::IsDirectory(dos_dir)) LockSessionOrEnd(lock, dos_dir);
}

}  // namespace gvn
