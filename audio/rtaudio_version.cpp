#include <rtaudio/RtAudio.h>

#include <string>

namespace zv::audio {

// The adapter is written for the RtAudio 5 line (exceptions, index ids).
std::string rtAudioVersion()
{
    return RtAudio::getVersion();
}

} // namespace zv::audio
