#include "engine/audio/openal/openal_config.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <system_error>

#include <fmt/format.h>

namespace engine::audio {
namespace {

constexpr const char* kConfigVariable = "ALSOFT_CONF";
constexpr const char* kLogLevelVariable = "ALSOFT_LOGLEVEL";
constexpr const char* kDriversVariable = "ALSOFT_DRIVERS";
bool alreadyConfigured = false;  // frame thread only

// alsa-lib's error handler (alsa/error.h), named here so that its headers are not needed.
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int error,
                                  const char* format, ...);
void ignoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

// OpenAL's ALSA driver opens alsa-lib, which writes its own lines to stderr when there is no sound card.
// The handler is process-wide; the library stays loaded, as OpenAL keeps it loaded too.
void quietenAlsa() {
    void* alsa = ::dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL);
    if (!alsa) return;  // no alsa-lib: nothing to quieten
    auto setHandler = reinterpret_cast<int (*)(AlsaErrorHandler)>(::dlsym(alsa, "snd_lib_error_set_handler"));
    if (setHandler) setHandler(&ignoreAlsaError);
}

// The back-end the desktop has, so that OpenAL does not load and try each of its others in turn first
// (JACK, then PulseAudio, then ALSA, each a library to load and a server to ask): PulseAudio (or
// PipeWire in its stead) where its server is there to be reached, else ALSA. ALSA stays behind
// PulseAudio for a socket that no server answers.
const char* desktopBackEnds() {
    if (const char* server = std::getenv("PULSE_SERVER"); server && *server) return "pulse,alsa";
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    std::error_code ec;
    if (runtime && *runtime &&
        (std::filesystem::exists(std::filesystem::path(runtime) / "pulse" / "native", ec) ||
         std::filesystem::exists(std::filesystem::path(runtime) / "pipewire-0", ec)))
        return "pulse,alsa";
    return "alsa";
}

}  // namespace

OpenAlConfig::OpenAlConfig(const AudioSettings& settings) {
    if (alreadyConfigured) return;
    alreadyConfigured = true;
    if (!std::getenv(kLogLevelVariable)) {
        ::setenv(kLogLevelVariable, "0", 1);
        quietenAlsa();
        changes_.quietened = true;
    }
    if (!std::getenv(kDriversVariable)) {
        ::setenv(kDriversVariable, desktopBackEnds(), 1);
        changes_.pinnedDrivers = true;
    }
    if (const char* chosen = std::getenv(kConfigVariable); chosen && *chosen) return;
    std::error_code ec;
    const auto folder = std::filesystem::temp_directory_path(ec);
    if (ec) return;
    // Without the file OpenAL keeps its default buffer; the start-up line shows the period it got.
    std::string name = (folder / "openal-XXXXXX.conf").string();
    const int fd = ::mkstemps(name.data(), 5);
    if (fd < 0) return;
    // The frequency goes here too: OpenAL scales period_size from its default rate otherwise.
    const std::string text = fmt::format("[general]\nfrequency = {}\nperiod_size = {}\nperiods = {}\n",
                                         settings.sampleRate, settings.periodFrames, settings.periodCount);
    const bool written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    ::close(fd);
    changes_.file = name;
    if (written) ::setenv(kConfigVariable, name.c_str(), 1);
}

OpenAlConfig::~OpenAlConfig() {
    if (changes_.quietened) ::unsetenv(kLogLevelVariable);
    if (changes_.pinnedDrivers) ::unsetenv(kDriversVariable);
    if (changes_.file.empty()) return;
    if (const char* set = std::getenv(kConfigVariable); set && changes_.file == set)
        ::unsetenv(kConfigVariable);
    std::error_code ec;
    std::filesystem::remove(changes_.file, ec);
}

}  // namespace engine::audio
