#include "app/frame_driver.h"

#include <SDL.h>

namespace app {

int drive_frames(std::unique_ptr<FramedRun> run) {
    const Uint64 frequency = SDL_GetPerformanceFrequency();
    const Uint64 frame_ticks = frequency / 60;
    Uint64 next_frame = SDL_GetPerformanceCounter();
    while (run->frame()) {
        // Vsync paces the loop; without it (or faster screens) hold to 60 frames a second.
        next_frame += frame_ticks;
        const Uint64 now = SDL_GetPerformanceCounter();
        if (now < next_frame)
            SDL_Delay(static_cast<Uint32>((next_frame - now) * 1000 / frequency));
        else if (now - next_frame > frame_ticks * 4)
            next_frame = now;  // fell far behind (a stall): do not race to catch up
    }
    return run->finish();
}

}  // namespace app
