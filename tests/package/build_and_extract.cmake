# Brings the package up to date (a no-op when the run already built it) and unpacks it into OUT.
execute_process(COMMAND "${CMAKE_COMMAND}" --build "${BUILD_DIR}" --target dist COMMAND_ERROR_IS_FATAL ANY)
file(REMOVE_RECURSE "${OUT}")
file(MAKE_DIRECTORY "${OUT}")
execute_process(COMMAND dpkg-deb --extract "${DEB_FILE}" "${OUT}" COMMAND_ERROR_IS_FATAL ANY)
