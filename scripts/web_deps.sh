#!/usr/bin/env bash
# Builds the libraries the web version links, for wasm, from Debian's own source packages
# (`apt-get source`) with Debian's emscripten: zlib, libpng, FreeType, SDL2 and SDL2_ttf, all
# static, into PREFIX (the first argument). Nothing is configured: each library's sources are
# compiled from a fixed list with the configuration header its authors ship for emscripten (SDL)
# or a few defines (the others). An emscripten configure step runs hundreds of slow compiler
# checks one after the other; this way the whole build is a few hundred parallel compiles.
#
# Only what the game uses is built: SDL without haptics, sensors, power, locale, URLs,
# shared objects and threads; FreeType with the TrueType and SFNT drivers and the smooth
# renderer, no hinting interpreter (the packed fonts carry no hints), PNG for the colour emoji.
set -euo pipefail
prefix=$1
work=$prefix.work
rm -rf "$work" "$prefix"
mkdir -p "$work/src" "$prefix/lib" "$prefix/include/SDL2"
jobs=$(nproc 2>/dev/null || echo 2)
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
cflags=(-Oz -w -ffp-contract=off)

# apt-get source fetches one version; when a mirror lacks the newest one listed, an older one does.
fetch() {
  local pkg=$1 v
  for v in $(apt-cache showsrc "$pkg" | awk '/^Version:/ {print $2}' | sort -Vru); do
    if (cd "$work/src" && apt-get source -qq --only-source "$pkg=$v" >/dev/null 2>&1); then
      echo "web deps: $pkg $v"
      return 0
    fi
  done
  echo "web deps: cannot fetch the source package $pkg (is there a deb-src entry? scripts/setup.sh adds one)" >&2
  return 1
}
for pkg in zlib libpng1.6 freetype libsdl2 libsdl2-ttf; do fetch "$pkg"; done
dir_of() { find "$work/src" -maxdepth 1 -mindepth 1 -type d -name "$1-[0-9]*" | head -n 1; }
zlib=$(dir_of zlib)
png=$(dir_of libpng1.6)
ft=$(dir_of freetype)
sdl=$(dir_of libsdl2)
ttf=$(dir_of libsdl2-ttf)

# Compiles the listed sources (relative to $1) in parallel into the static library $2.
build_lib() {
  local root=$1 lib=$2
  local objs=$work/obj/${lib%.a}
  shift 2
  mkdir -p "$objs"
  printf '%s\n' "$@" | xargs -P "$jobs" -I{} sh -c \
    'o="$0/$(echo "{}" | tr / _).o"; exec emcc "$@" -c "'"$root"'/{}" -o "$o"' "$objs" "${flags[@]}"
  emar rcs "$prefix/lib/$lib" "$objs"/*.o
}

flags=("${cflags[@]}")
build_lib "$zlib" libz.a adler32.c crc32.c inflate.c inffast.c inftrees.c zutil.c
cp "$zlib/zlib.h" "$zlib/zconf.h" "$prefix/include/"

cp "$png/scripts/pnglibconf.h.prebuilt" "$prefix/include/pnglibconf.h"
cp "$png/png.h" "$png/pngconf.h" "$prefix/include/"
flags=("${cflags[@]}" -I"$prefix/include")
build_lib "$png" libpng.a png.c pngerror.c pngget.c pngmem.c pngread.c pngrio.c pngrtran.c pngrutil.c pngset.c \
  pngtrans.c

# FreeType: its module list and options, narrowed by headers of our own named on the command line.
mkdir -p "$work/ftconfig"
cat >"$work/ftconfig/wl_ftmodule.h" <<'EOF'
FT_USE_MODULE( FT_Driver_ClassRec, tt_driver_class )
FT_USE_MODULE( FT_Module_Class, sfnt_module_class )
FT_USE_MODULE( FT_Renderer_Class, ft_smooth_renderer_class )
EOF
cat >"$work/ftconfig/wl_ftoption.h" <<'EOF'
#include <freetype/config/ftoption.h>
#define FT_CONFIG_OPTION_USE_PNG
#undef FT_CONFIG_OPTION_USE_LZW
#undef FT_CONFIG_OPTION_USE_ZLIB
#undef FT_CONFIG_OPTION_POSTSCRIPT_NAMES
#undef FT_CONFIG_OPTION_ADOBE_GLYPH_LIST
#undef FT_CONFIG_OPTION_MAC_FONTS
#undef FT_CONFIG_OPTION_INCREMENTAL
#undef FT_CONFIG_OPTION_SVG
#undef TT_CONFIG_OPTION_BYTECODE_INTERPRETER
#undef TT_CONFIG_OPTION_SUBPIXEL_HINTING
#undef TT_CONFIG_OPTION_GX_VAR_SUPPORT
#undef TT_CONFIG_OPTION_BDF
#undef TT_CONFIG_OPTION_POSTSCRIPT_NAMES
#undef TT_CONFIG_OPTION_COLOR_LAYERS
#undef TT_USE_BYTECODE_INTERPRETER
#undef TT_SUPPORT_SUBPIXEL_HINTING_INFINALITY
#undef TT_SUPPORT_SUBPIXEL_HINTING_MINIMAL
#undef TT_SUPPORT_COLRV1
EOF
ftdefs=(-DFT_CONFIG_MODULES_H='<wl_ftmodule.h>' -DFT_CONFIG_OPTIONS_H='<wl_ftoption.h>' -I"$work/ftconfig")
flags=("${cflags[@]}" -DFT2_BUILD_LIBRARY "${ftdefs[@]}" -I"$ft/include" -I"$prefix/include")
build_lib "$ft" libfreetype.a src/base/ftsystem.c src/base/ftinit.c src/base/ftdebug.c src/base/ftbase.c \
  src/base/ftbitmap.c src/base/ftglyph.c src/base/ftstroke.c src/base/ftsynth.c src/base/ftbbox.c \
  src/truetype/truetype.c src/sfnt/sfnt.c src/smooth/smooth.c
cp -r "$ft/include/." "$prefix/include/"
cp "$work/ftconfig/"*.h "$prefix/include/"

# SDL: emscripten's configuration header, less the subsystems the game does not use.
sdl_sources=(
  SDL.c SDL_assert.c SDL_dataqueue.c SDL_error.c SDL_guid.c SDL_hints.c SDL_list.c SDL_log.c SDL_utils.c
  audio/SDL_audio.c audio/SDL_audiocvt.c audio/SDL_audiotypecvt.c audio/SDL_mixer.c audio/SDL_wave.c
  audio/emscripten/SDL_emscriptenaudio.c audio/disk/SDL_diskaudio.c audio/dummy/SDL_dummyaudio.c
  atomic/SDL_atomic.c atomic/SDL_spinlock.c cpuinfo/SDL_cpuinfo.c
  events/SDL_clipboardevents.c events/SDL_displayevents.c events/SDL_dropevents.c events/SDL_events.c
  events/SDL_gesture.c events/SDL_keyboard.c events/SDL_keysym_to_scancode.c events/SDL_mouse.c
  events/SDL_quit.c events/SDL_scancode_tables.c events/SDL_touch.c events/SDL_windowevents.c
  file/SDL_rwops.c
  joystick/SDL_gamecontroller.c joystick/SDL_joystick.c joystick/controller_type.c
  joystick/emscripten/SDL_sysjoystick.c
  render/SDL_render.c render/SDL_yuv_sw.c render/opengles2/SDL_render_gles2.c
  render/opengles2/SDL_shaders_gles2.c render/software/SDL_blendfillrect.c render/software/SDL_blendline.c
  render/software/SDL_blendpoint.c render/software/SDL_drawline.c render/software/SDL_drawpoint.c
  render/software/SDL_render_sw.c render/software/SDL_rotate.c render/software/SDL_triangle.c
  stdlib/SDL_crc16.c stdlib/SDL_crc32.c stdlib/SDL_getenv.c stdlib/SDL_iconv.c stdlib/SDL_malloc.c
  stdlib/SDL_qsort.c stdlib/SDL_stdlib.c stdlib/SDL_string.c stdlib/SDL_strtokr.c
  thread/SDL_thread.c thread/generic/SDL_syscond.c thread/generic/SDL_sysmutex.c thread/generic/SDL_syssem.c
  thread/generic/SDL_systhread.c thread/generic/SDL_systls.c
  timer/SDL_timer.c timer/unix/SDL_systimer.c
  video/SDL_RLEaccel.c video/SDL_blit.c video/SDL_blit_0.c video/SDL_blit_1.c video/SDL_blit_A.c
  video/SDL_blit_N.c video/SDL_blit_auto.c video/SDL_blit_copy.c video/SDL_blit_slow.c video/SDL_bmp.c
  video/SDL_clipboard.c video/SDL_egl.c video/SDL_fillrect.c video/SDL_pixels.c video/SDL_rect.c
  video/SDL_shape.c video/SDL_stretch.c video/SDL_surface.c video/SDL_video.c video/SDL_yuv.c
  video/SDL_vulkan_utils.c video/yuv2rgb/yuv_rgb.c
  video/emscripten/SDL_emscriptenevents.c video/emscripten/SDL_emscriptenframebuffer.c
  video/emscripten/SDL_emscriptenmouse.c video/emscripten/SDL_emscriptenopengles.c
  video/emscripten/SDL_emscriptenvideo.c
  haptic/dummy/SDL_syshaptic.c loadso/dummy/SDL_sysloadso.c sensor/dummy/SDL_dummysensor.c
  sensor/SDL_sensor.c haptic/SDL_haptic.c
)
flags=("${cflags[@]}" -I"$sdl/include" -DSDL_POWER_DISABLED=1 -DSDL_LOCALE_DISABLED=1
       -DSDL_MISC_DISABLED=1 -DSDL_FILESYSTEM_DISABLED=1 -DSDL_LOADSO_DISABLED=1 -DSDL_SENSOR_DISABLED=1
       -DSDL_HAPTIC_DISABLED=1)
build_lib "$sdl/src" libSDL2.a "${sdl_sources[@]}"
cp "$sdl/include/"*.h "$prefix/include/SDL2/"

flags=("${cflags[@]}" "${ftdefs[@]}" -I"$prefix/include/SDL2" -I"$prefix/include")
build_lib "$ttf" libSDL2_ttf.a SDL_ttf.c
cp "$ttf/SDL_ttf.h" "$prefix/include/SDL2/"

rm -rf "$work"
echo "web deps: built into $prefix"
