#include "engine/audio/openal/openal_output.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <span>
#include <unordered_map>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "engine/audio/audio_clip.h"
#include "engine/audio/openal/openal_config.h"
#include "engine/log/log.h"

namespace engine::audio {
namespace {

constexpr int kRenderBlockFrames = 1024;  // the loopback mix is done in blocks of at most this
constexpr int kRenderChannels = 2;

struct ClipBuffer {
    std::weak_ptr<const AudioClip> clip;
    ALuint name = 0;
};

std::string deviceNameOf(ALCdevice* device) {
    const ALCenum which = alcIsExtensionPresent(device, "ALC_ENUMERATE_ALL_EXT") ? ALC_ALL_DEVICES_SPECIFIER
                                                                                 : ALC_DEVICE_SPECIFIER;
    const ALCchar* name = alcGetString(device, which);
    return name ? name : "";
}

}  // namespace

struct OpenAlOutput::Device {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    LPALCRENDERSAMPLESSOFT renderSamples = nullptr;  // set on the loopback device only
    OutputInfo info;
    std::vector<ALuint> sources;  // 0 for a voice that got no source
    std::unordered_map<std::uint64_t, ClipBuffer> buffers;
    std::vector<float> block;
    MixListener listener;
    double clockSeconds = 0.0;
    std::int64_t renderedFrames = 0;

    ~Device() {
        if (context) {
            makeCurrent();
            for (ALuint source : sources) {
                if (source) alDeleteSources(1, &source);
            }
            for (auto& [id, buffer] : buffers) alDeleteBuffers(1, &buffer.name);
            alcMakeContextCurrent(nullptr);
            alcDestroyContext(context);
        }
        if (device) alcCloseDevice(device);
    }

    // Several systems may live in one process (tests, tools): each call first selects its own context.
    void makeCurrent() const {
        if (alcGetCurrentContext() != context) alcMakeContextCurrent(context);
    }

    // Null when the voice has no source; the caller then does nothing.
    ALuint source(int voice) const {
        if (voice < 0 || static_cast<std::size_t>(voice) >= sources.size()) return 0;
        makeCurrent();
        return sources[static_cast<std::size_t>(voice)];
    }

    // The context is set up as this thread's own where OpenAL allows it, so that a device opened on a
    // worker leaves the process's current context, which the frame thread uses, alone.
    bool createContext(const ALCint* attributes, std::string& failure) {
        context = alcCreateContext(device, attributes);
        auto setThreadContext = alcIsExtensionPresent(nullptr, "ALC_EXT_thread_local_context")
                                    ? reinterpret_cast<PFNALCSETTHREADCONTEXTPROC>(
                                          alcGetProcAddress(nullptr, "alcSetThreadContext"))
                                    : nullptr;
        const bool current =
            context && (setThreadContext ? setThreadContext(context) : alcMakeContextCurrent(context));
        if (!current) {
            failure = fmt::format("the device refused a context (ALC error {:#x})", alcGetError(device));
            return false;
        }
        // Channels are not placed in space: no distance attenuation, mono sounds in the middle.
        alDistanceModel(AL_NONE);
        if (setThreadContext) setThreadContext(nullptr);
        return true;
    }

    ALuint bufferFor(const std::shared_ptr<const AudioClip>& clip) {
        if (auto found = buffers.find(clip->id()); found != buffers.end()) return found->second.name;
        alGetError();
        ALuint name = 0;
        alGenBuffers(1, &name);
        const auto samples = clip->samples();
        alBufferData(name, clip->channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, samples.data(),
                     static_cast<ALsizei>(samples.size_bytes()), clip->sampleRate());
        if (const ALenum problem = alGetError(); problem != AL_NO_ERROR) {
            log::error(fmt::format("audio: cannot hand clip '{}' to OpenAL (AL error {:#x})", clip->name(),
                                   problem));
            if (alIsBuffer(name)) alDeleteBuffers(1, &name);
            return 0;
        }
        buffers.emplace(clip->id(), ClipBuffer{clip, name});
        return name;
    }

    // OpenAL keeps its own copy of every clip it was given; drop the copies of clips nobody holds.
    // A clip that is still set on a channel is held by that channel, so no source refers to these.
    void releaseUnusedBuffers() {
        std::erase_if(buffers, [](auto& entry) {
            if (!entry.second.clip.expired()) return false;
            alDeleteBuffers(1, &entry.second.name);
            return true;
        });
    }

    void render(std::int64_t frames) {
        makeCurrent();
        while (frames > 0) {
            const int now = static_cast<int>(std::min<std::int64_t>(frames, kRenderBlockFrames));
            renderSamples(device, block.data(), now);
            const std::span<const float> mixed(block.data(), static_cast<std::size_t>(now) * kRenderChannels);
            if (listener) listener(mixed);
            frames -= now;
        }
    }
};

OpenAlOutput::OpenAlOutput(std::unique_ptr<Device> device) : device_(std::move(device)) {}

OpenAlOutput::~OpenAlOutput() = default;

std::unique_ptr<OpenAlOutput> OpenAlOutput::openDevice(const AudioSettings& settings, std::string& failure) {
    auto d = std::make_unique<Device>();
    d->device = alcOpenDevice(settings.deviceName.empty() ? nullptr : settings.deviceName.c_str());
    if (!d->device) {
        failure = settings.deviceName.empty() ? "no default device"
                                              : fmt::format("no device named '{}'", settings.deviceName);
        return nullptr;
    }
    // OpenAL Soft 1.19 takes the period only from the configuration; the rate is asked for here too.
    const ALCint attributes[] = {ALC_FREQUENCY, settings.sampleRate, 0};
    if (!d->createContext(attributes, failure)) return nullptr;

    OutputInfo& info = d->info;
    info.mode = OutputMode::Device;
    info.deviceName = deviceNameOf(d->device);
    ALCint frequency = 0, refresh = 0;
    alcGetIntegerv(d->device, ALC_FREQUENCY, 1, &frequency);
    alcGetIntegerv(d->device, ALC_REFRESH, 1, &refresh);
    info.sampleRate = frequency;
    // OpenAL reports whole periods per second, rounded down, so this is the period's upper bound.
    info.periodFrames = refresh > 0 ? frequency / refresh : 0;
    if (alcIsExtensionPresent(d->device, "ALC_SOFT_device_clock")) {
        auto getInteger64 =
            reinterpret_cast<LPALCGETINTEGER64VSOFT>(alcGetProcAddress(d->device, "alcGetInteger64vSOFT"));
        ALCint64SOFT latency = 0;
        if (getInteger64) getInteger64(d->device, ALC_DEVICE_LATENCY_SOFT, 1, &latency);
        info.latencySeconds = static_cast<double>(latency) * 1e-9;
    }
    return std::unique_ptr<OpenAlOutput>(new OpenAlOutput(std::move(d)));
}

std::unique_ptr<OpenAlOutput> OpenAlOutput::openRendered(const AudioSettings& settings,
                                                         std::string& failure) {
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
        failure = "OpenAL has no loopback device";
        return nullptr;
    }
    auto openLoopback = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
        alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    auto formatSupported = reinterpret_cast<LPALCISRENDERFORMATSUPPORTEDSOFT>(
        alcGetProcAddress(nullptr, "alcIsRenderFormatSupportedSOFT"));
    auto d = std::make_unique<Device>();
    d->renderSamples =
        reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    if (!openLoopback || !formatSupported || !d->renderSamples) {
        failure = "OpenAL lacks the loopback functions";
        return nullptr;
    }
    {
        const OpenAlConfig config(settings);
        d->device = openLoopback(nullptr);
    }
    if (!d->device) {
        failure = "the loopback device did not open";
        return nullptr;
    }
    if (!formatSupported(d->device, settings.sampleRate, ALC_STEREO_SOFT, ALC_FLOAT_SOFT)) {
        failure = fmt::format("the loopback device cannot mix float stereo at {} Hz", settings.sampleRate);
        return nullptr;
    }
    // The rendered mix is measured by tests, so it is kept linear: no limiter, no HRTF.
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                                 ALC_STEREO_SOFT,
                                 ALC_FORMAT_TYPE_SOFT,
                                 ALC_FLOAT_SOFT,
                                 ALC_FREQUENCY,
                                 settings.sampleRate,
                                 ALC_HRTF_SOFT,
                                 ALC_FALSE,
                                 ALC_OUTPUT_LIMITER_SOFT,
                                 ALC_FALSE,
                                 0};
    if (!d->createContext(attributes, failure)) return nullptr;
    d->info.mode = OutputMode::Rendered;
    d->info.deviceName = "loopback";
    d->info.sampleRate = settings.sampleRate;
    d->block.resize(static_cast<std::size_t>(kRenderBlockFrames) * kRenderChannels);
    return std::unique_ptr<OpenAlOutput>(new OpenAlOutput(std::move(d)));
}

int OpenAlOutput::addVoice() {
    device_->makeCurrent();
    alGetError();
    ALuint source = 0;
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR) {
        log::error(fmt::format("audio: OpenAL has no source left for channel {}; it stays silent",
                               device_->sources.size()));
        source = 0;
    } else {
        alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
        alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
    }
    device_->sources.push_back(source);
    return static_cast<int>(device_->sources.size()) - 1;
}

void OpenAlOutput::setClip(int voice, const std::shared_ptr<const AudioClip>& clip) {
    const ALuint source = device_->source(voice);
    if (!source) return;
    alSourceStop(source);
    alSourcei(source, AL_BUFFER, 0);
    if (clip && clip->frameCount() > 0) {
        alSourcei(source, AL_BUFFER, static_cast<ALint>(device_->bufferFor(clip)));
    }
    device_->releaseUnusedBuffers();
}

void OpenAlOutput::setLooping(int voice, bool loop) {
    if (const ALuint source = device_->source(voice))
        alSourcei(source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
}

void OpenAlOutput::setGain(int voice, float gain) {
    if (const ALuint source = device_->source(voice)) alSourcef(source, AL_GAIN, gain);
}

void OpenAlOutput::setPitch(int voice, float pitch) {
    if (const ALuint source = device_->source(voice)) alSourcef(source, AL_PITCH, pitch);
}

void OpenAlOutput::play(int voice, double fromFrame) {
    if (const ALuint source = device_->source(voice)) {
        alSourceRewind(source);
        // A rewound source takes the offset when it starts, so no sample before it is mixed.
        if (fromFrame > 0.0) alSourcef(source, AL_SAMPLE_OFFSET, static_cast<ALfloat>(fromFrame));
        alSourcePlay(source);
    }
}

void OpenAlOutput::pause(int voice) {
    if (const ALuint source = device_->source(voice)) alSourcePause(source);
}

void OpenAlOutput::resume(int voice) {
    // Play carries on where a paused source stopped, but would restart one that has already run out
    // (a device mixes ahead of the frame clock), so only a source that is still paused is resumed.
    if (const ALuint source = device_->source(voice)) {
        ALint state = 0;
        alGetSourcei(source, AL_SOURCE_STATE, &state);
        if (state == AL_PAUSED) alSourcePlay(source);
    }
}

void OpenAlOutput::stop(int voice) {
    if (const ALuint source = device_->source(voice)) alSourceStop(source);
}

void OpenAlOutput::advance(double seconds) {
    Device& d = *device_;
    if (!d.renderSamples || !(seconds > 0.0)) return;
    // Counting from the total keeps the output on the frame clock however the frames divide the rate.
    d.clockSeconds += seconds;
    const auto target = static_cast<std::int64_t>(std::llround(d.clockSeconds * d.info.sampleRate));
    d.render(target - d.renderedFrames);
    d.renderedFrames = target;
}

OutputInfo OpenAlOutput::info() const {
    return device_->info;
}

void OpenAlOutput::setMixListener(MixListener listener) {
    device_->listener = std::move(listener);
}

}  // namespace engine::audio
