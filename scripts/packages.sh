# The Debian packages of the project, sourced by the run and test scripts.
BUILD_PACKAGES=(g++ make cmake qt6-base-dev)
TEST_PACKAGES=(libgtest-dev libgmock-dev libbenchmark-dev clang libclang-rt-14-dev)
