# The runtime's sources that stand on the hosted services of the face
# (platform/hosted.h): paths, folders, the standard streams and files a
# signal removes. Only the converter programs use them, so a viewer-only
# target builds the runtime without them and its sides need not give those
# services. tests/layers.cmake checks that no other runtime source reaches
# platform/hosted.h.
set(LST_RUNTIME_HOSTED_NAMES file_paths.cpp folders.cpp streams.cpp)
