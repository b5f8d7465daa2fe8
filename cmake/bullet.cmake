# Bullet, compiled here from Debian's source package for every build (native, sanitizer, fuzz,
# web), so a seeded run steps the same physics everywhere: the same source, scalar single
# precision with no SIMD paths, no fused multiply-adds (the project's -ffp-contract=off), and
# every elementary function it calls routed to the engine's portable ones instead of the C
# library's, whose last bits differ between glibc and musl.
#
# The source comes from scripts/fetch_source.sh bullet (scripts/setup.sh runs it). Only the three
# libraries the engine links are built. Their folders are copied into the build tree, where
# LinearMath/btScalar.h is replaced by a patched copy: Bullet's own sources include it by
# relative paths, so it can only be swapped in place.

if(DEFINED ENV{DOJO_SOURCE_CACHE})
  set(dojo_source_cache "$ENV{DOJO_SOURCE_CACHE}")
elseif(DEFINED ENV{XDG_CACHE_HOME})
  set(dojo_source_cache "$ENV{XDG_CACHE_HOME}/dojorush/sources")
else()
  set(dojo_source_cache "$ENV{HOME}/.cache/dojorush/sources")
endif()
set(DOJO_BULLET_SOURCE_DIR "${dojo_source_cache}/bullet" CACHE PATH
  "Bullet's unpacked source package (scripts/fetch_source.sh bullet puts it there)")

set(bullet_scalar_header "${DOJO_BULLET_SOURCE_DIR}/src/LinearMath/btScalar.h")
if(NOT EXISTS "${bullet_scalar_header}")
  message(FATAL_ERROR "Bullet's source is not in ${DOJO_BULLET_SOURCE_DIR} "
    "(no src/LinearMath/btScalar.h there). Run scripts/setup.sh, or scripts/fetch_source.sh bullet "
    "to fetch it alone, or point -DDOJO_BULLET_SOURCE_DIR at an unpacked Bullet source.")
endif()

# A copy per source version (the cache's folder is a link to the newest), so a new version
# leaves no file of the old one behind.
get_filename_component(bullet_real_source "${DOJO_BULLET_SOURCE_DIR}" REALPATH)
get_filename_component(bullet_version_name "${bullet_real_source}" NAME)
set(bullet_copy "${CMAKE_BINARY_DIR}/third_party/${bullet_version_name}")
set(bullet_folders LinearMath BulletCollision BulletDynamics)
foreach(folder ${bullet_folders})
  file(COPY "${bullet_real_source}/src/${folder}" DESTINATION "${bullet_copy}"
    PATTERN "CMakeLists.txt" EXCLUDE PATTERN "premake4.lua" EXCLUDE PATTERN "btScalar.h" EXCLUDE)
endforeach()
file(COPY "${bullet_real_source}/src/btBulletCollisionCommon.h"
  "${bullet_real_source}/src/btBulletDynamicsCommon.h" DESTINATION "${bullet_copy}")

# The patched btScalar.h. Each replacement must match exactly once, so a Bullet that changed
# these lines stops the build here rather than quietly calling the C library again.
file(READ "${bullet_scalar_header}" bullet_scalar)
function(bullet_scalar_replace from to)
  string(REPLACE "${from}" "" without "${bullet_scalar}")
  string(LENGTH "${bullet_scalar}" before_length)
  string(LENGTH "${without}" after_length)
  string(LENGTH "${from}" from_length)
  math(EXPR matches "(${before_length} - ${after_length}) / ${from_length}")
  if(NOT matches EQUAL 1)
    message(FATAL_ERROR "${bullet_scalar_header}: expected '${from}' once, found it ${matches} "
      "times; this Bullet version needs its maths routed anew (cmake/bullet.cmake)")
  endif()
  string(REPLACE "${from}" "${to}" replaced "${bullet_scalar}")
  set(bullet_scalar "${replaced}" PARENT_SCOPE)
endfunction()
bullet_scalar_replace("#include <math.h>\n"
  "#include <math.h>\n#include \"platform/math/portable_math.h\"\n")
bullet_scalar_replace("#if defined(BT_USE_DOUBLE_PRECISION) || defined(BT_FORCE_DOUBLE_FUNCTIONS)\n"
  "#if defined(BT_USE_SSE) || defined(BT_USE_NEON) || defined(BT_USE_SIMD_VECTOR3) || \\
    defined(BT_USE_DOUBLE_PRECISION) || defined(BT_FORCE_DOUBLE_FUNCTIONS) || \\
    defined(USE_APPROXIMATION)
#error \"Dojo Rush builds Bullet in plain scalar single precision: its SIMD, double and approximate paths compute other bits than the other builds\"
#endif
#if defined(BT_USE_DOUBLE_PRECISION) || defined(BT_FORCE_DOUBLE_FUNCTIONS)\n")
foreach(name cos sin tan acos asin atan exp log)
  bullet_scalar_replace("return ${name}f(x);" "return platform::math::${name}(x);")
endforeach()
foreach(name atan2 pow)
  bullet_scalar_replace("return ${name}f(x, y);" "return platform::math::${name}(x, y);")
endforeach()
file(WRITE "${CMAKE_BINARY_DIR}/third_party/btScalar.h.new" "${bullet_scalar}")
file(COPY_FILE "${CMAKE_BINARY_DIR}/third_party/btScalar.h.new"
  "${bullet_copy}/LinearMath/btScalar.h" ONLY_IF_DIFFERENT)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${bullet_scalar_header}")

# The engine's portable maths, which Bullet now calls too.
file(GLOB portable_math_srcs CONFIGURE_DEPENDS
  ${CMAKE_CURRENT_SOURCE_DIR}/src/platform/math/portable_*.cpp)
add_library(dojo_portable_math STATIC ${portable_math_srcs})
target_include_directories(dojo_portable_math PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/src)

set(bullet_dependency dojo_portable_math)
foreach(folder ${bullet_folders})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS "${bullet_copy}/${folder}/*.cpp")
  # The parts the engine never calls (multibodies, vehicles, the character controller, GImpact
  # meshes, the MLCP solvers, the task scheduler) are left out: a quarter of Bullet's compile
  # time in each of CI's builds. Their headers stay, and a call into one fails at the link.
  list(FILTER srcs EXCLUDE REGEX
    "/(Featherstone|Vehicle|Character|Gimpact|MLCPSolvers|TaskScheduler)/")
  set(target bullet_${folder})
  add_library(${target} STATIC ${srcs})
  target_include_directories(${target} SYSTEM PUBLIC "${bullet_copy}")
  target_link_libraries(${target} PUBLIC ${bullet_dependency})
  # Bullet's code is not ours to keep warning-free, and its sources share file-local names.
  # Optimised builds compile it at -O2, as Debian does: -O3 stepped the story no faster, and
  # the web build's -Os would slow the physics for a few kilobytes.
  set_target_properties(${target} PROPERTIES UNITY_BUILD OFF)
  target_compile_options(${target} PRIVATE -w
    $<$<OR:$<CONFIG:Release>,$<CONFIG:RelWithDebInfo>,$<CONFIG:MinSizeRel>>:-O2>)
  # The sanitizers watch the game's use of the physics, not Bullet's own arithmetic (its
  # unaligned and overflowing tricks are its authors' choices), and no reader the fuzzers feed
  # reaches it. Its code is left uninstrumented, as a system library would be: AddressSanitizer
  # still checks every allocation it makes, and those builds stay within CI's two-core budget.
  if(DOJO_SANITIZE OR DOJO_FUZZ)
    target_compile_options(${target} PRIVATE -fno-sanitize=all)
  endif()
  set(bullet_dependency ${target})
endforeach()
# What the engine links: the dynamics and, through it, the collision and maths libraries.
add_library(dojo_bullet INTERFACE)
target_link_libraries(dojo_bullet INTERFACE bullet_BulletDynamics)
