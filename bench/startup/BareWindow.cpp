// The reference for start-up: the least an SDL2 program does to show a first frame (a window, an
// accelerated renderer, one cleared and presented frame), with the same window and renderer
// flags as the game's window driver.
//
//   pemmo_bare_window MARKS_FILE
//
// Writes "first-frame <ns>" (CLOCK_MONOTONIC) to MARKS_FILE once the frame is presented, and
// "peak-kb <KiB>", its peak resident memory then: what the window and the GL driver alone take.
#include <SDL.h>
#include <sys/resource.h>
#include <time.h>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: pemmo_bare_window MARKS_FILE\n");
        return 2;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "pemmo_bare_window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window =
        SDL_CreateWindow("Bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 800,
                         SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* renderer =
        window != nullptr ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    if (renderer == nullptr) {
        std::fprintf(stderr, "pemmo_bare_window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
    }
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);

    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    if (std::FILE* marks = std::fopen(argv[1], "w")) {
        std::fprintf(marks, "first-frame %lld\n",
                     static_cast<long long>(now.tv_sec) * 1'000'000'000LL + now.tv_nsec);
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        std::fprintf(marks, "peak-kb %ld\n", usage.ru_maxrss);
        std::fclose(marks);
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
