# RapidJSON, header-only, as the target rapidjson. Debian installs it for the
# build machine; a cross build takes its headers from a folder that holds
# them alone, never the build machine's whole include folder.
add_library(rapidjson INTERFACE)
if(CMAKE_CROSSCOMPILING)
  set(include ${PROJECT_BINARY_DIR}/rapidjson-include)
  file(MAKE_DIRECTORY ${include})
  file(CREATE_LINK /usr/include/rapidjson ${include}/rapidjson SYMBOLIC)
  target_include_directories(rapidjson SYSTEM INTERFACE ${include})
else()
  find_package(RapidJSON REQUIRED)
  target_include_directories(rapidjson SYSTEM INTERFACE ${RAPIDJSON_INCLUDE_DIRS})
endif()
