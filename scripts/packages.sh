# The Debian packages of the project, sourced by the run and test scripts.
# Fonts: fonts-wine has Tahoma and MS Sans Serif with Cyrillic letters;
# fonts-liberation2 the serif of the result labels and the bold tab captions.
BUILD_PACKAGES=(g++ make cmake pkg-config qt6-base-dev qt6-qpa-plugins fonts-wine fonts-liberation2 fonts-dejavu-core)
# Xvfb and libxcb for the start-up benchmark (the widget tests run on Qt's
# offscreen platform and need no display); clang and its runtime for the
# fuzz targets; xdg-utils for the opener's test; the validators of the
# desktop entry and the AppStream metainfo; dpkg-dev and file for building
# the Debian package (dpkg-shlibdeps).
TEST_PACKAGES=(libgtest-dev libgmock-dev libbenchmark-dev libxcb1-dev xvfb xauth clang libclang-rt-14-dev xdg-utils
  desktop-file-utils appstream dpkg-dev file)
