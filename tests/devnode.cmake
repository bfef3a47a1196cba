# Tests of this area; included from tests/CMakeLists.txt.
