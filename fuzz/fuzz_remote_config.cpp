// Remote configuration: the source file's values and the cache file kept between launches.
#include "fuzz/FuzzSupport.h"
#include "platform/remote_config/RemoteConfigService.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fuzz::Split input = fuzz::SplitInput(data, size, 2);
    // Even first bytes test the source values as text in memory; odd ones go through the cache
    // file.
    if (input.choice == 0) {
        std::string error;
        platform::ParseRemoteValues(input.text, "remote_config.json", error);
    } else {
        const std::string cache = fuzz::WriteScratch("remote_config_cache.json", input.text);
        platform::FileRemoteConfigBackend backend("", cache);
        const platform::RemoteConfigCache loaded = backend.LoadCache();
        // Saves what was just loaded over the same scratch file, so the writer also meets values
        // that came from damaged text.
        backend.SaveCache(loaded);
    }
    return 0;
}
