#include "platform/file_mapping.h"

#include <signal.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <cstring>
#include <utility>

namespace {

// The live mappings, as address ranges the SIGBUS handler can read without
// taking a lock: a range is published end first, begin last, and withdrawn
// begin first.
constexpr int kSlots = 16;
struct Slot {
  std::atomic<uintptr_t> begin{0}, end{0};
  std::atomic<long> blanked{0};
};
Slot g_slots[kSlots];
size_t g_pageSize = 4096;
struct sigaction g_previous;
bool g_installed = false;

// A page of a registered mapping that the file no longer backs becomes a
// page of blanks; any other SIGBUS goes to the handler that was there
// before (by default the process ends, as it would have without us).
void OnSigbus(int sig, siginfo_t* info, void* context) {
  const uintptr_t at = reinterpret_cast<uintptr_t>(info->si_addr);
  for (Slot& s : g_slots) {
    const uintptr_t b = s.begin.load(), e = s.end.load();
    if (b == 0 || at < b || at >= e) continue;
    void* page = reinterpret_cast<void*>(at & ~static_cast<uintptr_t>(g_pageSize - 1));
    void* r = mmap(page, g_pageSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0);
    if (r != page) break;
    std::memset(page, ' ', g_pageSize);
    mprotect(page, g_pageSize, PROT_READ);
    s.blanked.fetch_add(1);
    return;
  }
  if ((g_previous.sa_flags & SA_SIGINFO) && g_previous.sa_sigaction) {
    g_previous.sa_sigaction(sig, info, context);
  } else if (!(g_previous.sa_flags & SA_SIGINFO) && g_previous.sa_handler != SIG_DFL &&
             g_previous.sa_handler != SIG_IGN) {
    g_previous.sa_handler(sig);
  } else {
    // Back to the default action: the faulting access runs again and ends
    // the process with SIGBUS.
    sigaction(SIGBUS, &g_previous, nullptr);
  }
}

void InstallOnce() {
  if (g_installed) return;
  g_installed = true;
  g_pageSize = static_cast<size_t>(sysconf(_SC_PAGESIZE));
  struct sigaction sa;
  std::memset(&sa, 0, sizeof sa);
  sa.sa_sigaction = OnSigbus;
  sa.sa_flags = SA_SIGINFO;
  sigemptyset(&sa.sa_mask);
  sigaction(SIGBUS, &sa, &g_previous);
}

int FreeSlot() {
  for (int i = 0; i < kSlots; ++i)
    if (g_slots[i].begin.load() == 0) return i;
  return -1;
}


}  // namespace

FileMapping::FileMapping(FileMapping&& other) noexcept
    : slot_(std::exchange(other.slot_, -1)),
      base_(std::exchange(other.base_, nullptr)),
      length_(std::exchange(other.length_, 0)),
      span_(std::exchange(other.span_, 0)) {}

FileMapping& FileMapping::operator=(FileMapping&& other) noexcept {
  if (this != &other) {
    Unmap();
    slot_ = std::exchange(other.slot_, -1);
    base_ = std::exchange(other.base_, nullptr);
    length_ = std::exchange(other.length_, 0);
    span_ = std::exchange(other.span_, 0);
  }
  return *this;
}

FileMapping::~FileMapping() { Unmap(); }

bool FileMapping::Map(int fd) {
  Unmap();
#ifdef __EMSCRIPTEN__
  // In the browser every file is in memory already and there are no pages
  // to map or to lose: the caller reads the file, its in-memory form.
  (void)fd;
  return false;
#endif
  struct stat st;
  if (fd < 0 || fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size <= 0) return false;
  InstallOnce();
  const int slot = FreeSlot();
  if (slot < 0) return false;
  const size_t length = static_cast<size_t>(st.st_size);
  const size_t span = (length + g_pageSize - 1) / g_pageSize * g_pageSize;
  void* p = mmap(nullptr, span, PROT_READ, MAP_PRIVATE, fd, 0);
  if (p == MAP_FAILED) return false;
  g_slots[slot].blanked.store(0);
  g_slots[slot].end.store(reinterpret_cast<uintptr_t>(p) + span);
  g_slots[slot].begin.store(reinterpret_cast<uintptr_t>(p));
  slot_ = slot;
  base_ = p;
  length_ = length;
  span_ = span;
  return true;
}

void FileMapping::Unmap() {
  if (!base_) return;
  g_slots[slot_].begin.store(0);
  g_slots[slot_].end.store(0);
  munmap(base_, span_);
  slot_ = -1;
  base_ = nullptr;
  length_ = span_ = 0;
}

long FileMapping::Blanked() const { return slot_ < 0 ? 0 : g_slots[slot_].blanked.load(); }
