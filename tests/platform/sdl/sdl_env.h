// The SDL drivers of one test: set for its length, the environment restored afterwards.
#pragma once
#include <stdlib.h>

#include <string>
#include <utility>
#include <vector>

namespace pelko {

// Sets the SDL drivers for one test and restores the environment afterwards.
class SdlEnv {
public:
    SdlEnv(const char* video, const char* audio, const std::string& audioFile = "") {
        Set("SDL_VIDEODRIVER", video);
        Set("SDL_AUDIODRIVER", audio);
        if (!audioFile.empty()) Set("SDL_DISKAUDIOFILE", audioFile.c_str());
    }
    ~SdlEnv() {
        for (auto& [name, value] : saved_) {
            if (value.second)
                setenv(name.c_str(), value.first.c_str(), 1);
            else
                unsetenv(name.c_str());
        }
    }

    void Set(const char* name, const char* value) {
        const char* old = getenv(name);
        saved_.push_back({name, {old ? old : "", old != nullptr}});
        setenv(name, value, 1);
    }

private:
    std::vector<std::pair<std::string, std::pair<std::string, bool>>> saved_;
};

}  // namespace pelko
