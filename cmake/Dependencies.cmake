# Every third-party library comes from Debian's packages (scripts/packages.txt).
find_package(PkgConfig REQUIRED)
find_package(SDL2 REQUIRED)
find_package(glm REQUIRED)
find_package(fmt REQUIRED)
find_package(spdlog REQUIRED)
find_package(CLI11 REQUIRED)
find_package(nlohmann_json REQUIRED)
find_package(yaml-cpp REQUIRED)
find_package(TinyGLTF REQUIRED)
find_package(CURL REQUIRED)
find_package(Threads REQUIRED)
pkg_check_modules(VESSARO_PKG REQUIRED IMPORTED_TARGET
  glesv2 egl bullet openal vorbisfile vorbis theoradec ogg freetype2 icu-uc icu-i18n libmd libenet)

find_library(RECAST_LIB Recast REQUIRED)
find_library(DETOUR_LIB Detour REQUIRED)
find_library(DETOUR_TILECACHE_LIB DetourTileCache REQUIRED)
find_library(DETOUR_CROWD_LIB DetourCrowd REQUIRED)
find_library(HTTPLIB_LIB cpp-httplib REQUIRED)

# One interface target that carries every library whose headers stay inside the engine's sources.
add_library(vessaro_thirdparty INTERFACE)
target_include_directories(vessaro_thirdparty INTERFACE /usr/include/recastnavigation /usr/include/stb
  /usr/include/bullet)
target_link_libraries(vessaro_thirdparty INTERFACE
  SDL2::SDL2 spdlog::spdlog CLI11::CLI11 yaml-cpp TinyGLTF::TinyGLTF CURL::libcurl Threads::Threads
  PkgConfig::VESSARO_PKG
  ${RECAST_LIB} ${DETOUR_LIB} ${DETOUR_TILECACHE_LIB} ${DETOUR_CROWD_LIB} ${HTTPLIB_LIB})
