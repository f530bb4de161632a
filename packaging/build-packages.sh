#!/usr/bin/env bash
# Builds the packages from a source tree, each from scratch, into OUTPUT_DIR:
#   build-packages.sh SOURCE_DIR OUTPUT_DIR JOBS [KIND...]
# KIND is deb, tarball, windows or rpm; without one, all that this machine
# can build (windows needs MinGW-w64, and its installer wixl and msitools;
# rpm needs rpmbuild).
#   deb      the Debian source package (orig tarball, debian tarball, .dsc)
#            and, built from it by dpkg-buildpackage, the binary package;
#            DEB_BUILD_OPTIONS and DEB_BUILD_PROFILES pass through (nocheck
#            in DEB_BUILD_OPTIONS leaves out the tests that the Debian and
#            the RPM package builds run)
#   tarball  the static program, hardened like the Debian package where the
#            static link allows (packaging/linux/configure.sh)
#   windows  the Windows zip (CPack) and installer (wixl)
#   rpm      the source and binary RPM packages (packaging/rpm/ragozo.spec),
#            built on Debian with rpmbuild --nodeps and Fedora's build flags
#            (in OUTPUT_DIR/rpm/)
# Every file list, mode, owner and time is fixed, and the paths of the build
# are mapped away, so the same sources give the same bytes whatever the
# build's umask, time zone and folder. SOURCE_DIR is a git checkout (its
# tracked and untracked, not ignored, files are taken) or an exported tree.
# The logs of the builds are in OUTPUT_DIR/logs/.
set -euo pipefail

sources=$(realpath "$1")
output=$(realpath -m "$2")
jobs=$3
shift 3
kinds=("$@")
if [ "${#kinds[@]}" -eq 0 ]; then
  kinds=(deb tarball)
  command -v x86_64-w64-mingw32-g++ >/dev/null 2>&1 && kinds+=(windows)
  command -v rpmbuild >/dev/null 2>&1 && kinds+=(rpm)
fi

version=$(sed -n 's/^project(ragozo VERSION \([0-9.]*\) .*/\1/p' "$sources/CMakeLists.txt")
[ -n "$version" ] || { echo "no version in $sources/CMakeLists.txt" >&2; exit 1; }
epoch=$(sh "$sources/packaging/source-date-epoch.sh")
export SOURCE_DATE_EPOCH=$epoch
# Archive times are written in UTC whatever the caller's zone.
export TZ=UTC0

mkdir -p "$output/logs"
work=$(mktemp -d)
trap 'chmod -R u+w "$work" 2>/dev/null; rm -rf "$work"' EXIT

# The sources, as a list of files relative to SOURCE_DIR, without the build
# folders, the installed npm packages and the version control's files.
list_sources() {
  # A checkout of its own, not an exported tree inside another checkout.
  if [ "$(git -C "$sources" rev-parse --show-toplevel 2>/dev/null)" = "$sources" ]; then
    git -C "$sources" ls-files -z --cached --others --exclude-standard |
      while IFS= read -r -d '' file; do [ -f "$sources/$file" ] && printf '%s\0' "$file"; done
  else
    (cd "$sources" && find . -type f ! -path './.git/*' ! -path './build*' \
      ! -path './web/node_modules/*' -printf '%P\0')
  fi
}

# A tar.gz of files relative to a folder, with fixed order, times, owner and
# modes (directories and executables 0755, other files 0644).
pack() {  # folder, prefix in the archive, output, find arguments...
  local folder=$1 prefix=$2 archive=$3
  shift 3
  (cd "$folder" && find . "$@" -printf '%P\0' | LC_ALL=C sort -z |
    tar --create --format=gnu --mtime="@$epoch" --clamp-mtime --owner=0 --group=0 \
      --numeric-owner --mode='u=rwX,go=rX' --transform="s|^|$prefix/|S" \
      --no-recursion --null --files-from=- | gzip -9n) >"$archive"
  chmod 0644 "$archive"
}

# A copy of the sources, each file 0644 or 0755 as its owner's execute bit
# says, in a folder of its own.
tree=$work/ragozo-$version
mkdir -p "$tree"
list_sources | (cd "$sources" && cpio --null --pass-through --make-directories --quiet "$tree")
find "$tree" -type d -exec chmod 0755 {} +
find "$tree" -type f -perm -u+x -exec chmod 0755 {} +
find "$tree" -type f ! -perm -u+x -exec chmod 0644 {} +

build_deb() {
  local orig=$work/ragozo_$version.orig.tar.gz
  pack "$tree" "ragozo-$version" "$orig" ! -path './debian/*' ! -path ./debian
  mkdir -p "$work/deb"
  cp "$orig" "$work/deb/"
  # The modes as the archive and the copy have them, not as the umask cuts
  # them: debian/ goes into the debian tarball as it is here.
  tar -xzpf "$orig" -C "$work/deb"
  cp -R --preserve=mode "$tree/debian" "$work/deb/ragozo-$version/debian"
  (cd "$work/deb/ragozo-$version" &&
    DEB_BUILD_OPTIONS="${DEB_BUILD_OPTIONS:-} parallel=$jobs" dpkg-buildpackage -us -uc \
      ${DEB_BUILD_PROFILES:+-P"$DEB_BUILD_PROFILES"}) >"$output/logs/deb.log" 2>&1 ||
    { tail -n 60 "$output/logs/deb.log"; echo "dpkg-buildpackage failed: $output/logs/deb.log"; return 1; }
  cp "$work"/deb/ragozo_*.deb "$work"/deb/*.dsc "$work"/deb/*.orig.tar.gz "$work"/deb/*.debian.tar.* "$output/"
}

build_tarball() {
  local build=$work/tarball-build
  {
    "$tree/packaging/linux/configure.sh" "$build" &&
      cmake --build "$build" --target ragozo_tarball --parallel "$jobs"
  } >"$output/logs/tarball.log" 2>&1 ||
    { tail -n 60 "$output/logs/tarball.log"; echo "the tarball failed: $output/logs/tarball.log"; return 1; }
  cp "$build"/ragozo-*-linux-*.tar.gz "$output/"
}

build_windows() {
  local build=$work/windows-build
  {
    cmake -S "$tree" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$tree/cmake/mingw-w64-x86_64.cmake" \
      -DRAGOZO_TESTS=OFF "-DCMAKE_CXX_FLAGS=-ffile-prefix-map=$tree=. -ffile-prefix-map=$build=." &&
      cmake --build "$build" --parallel "$jobs" &&
      cpack --config "$build/CPackConfig.cmake" -G ZIP -B "$work/windows-out" &&
      if cmake --build "$build" --target help | grep ragozo_msi >/dev/null; then
        cmake --build "$build" --target ragozo_msi
      fi
  } >"$output/logs/windows.log" 2>&1 ||
    { tail -n 60 "$output/logs/windows.log"; echo "the Windows packages failed: $output/logs/windows.log"; return 1; }
  cp "$work"/windows-out/ragozo-*-windows-*.zip "$output/"
  cp "$build"/ragozo-*-windows-*.msi "$output/" 2>/dev/null ||
    echo "The Windows installer left out: no wixl or msibuild (Debian packages wixl, msitools)"
}

# Fedora's build flags, as its redhat-rpm-config gives them for x86-64 (the
# compiler's and linker's, without its specs files), since Debian's rpm
# gives only -O2 -g; and Fedora's layout of the documentation and the
# build-id links; the program is stripped as Fedora's debuginfo step strips
# it (its debugging information is not packaged here). Debian's rpm starts
# its own scripts that compress the manual page and strip notes with /bin/sh,
# where they fail: bash runs them, as Fedora's /bin/sh.
fedora_optflags="-O2 -flto=auto -ffat-lto-objects -fexceptions -g -grecord-gcc-switches -pipe \
-Wall -Werror=format-security -Wp,-U_FORTIFY_SOURCE,-D_FORTIFY_SOURCE=3 -Wp,-D_GLIBCXX_ASSERTIONS \
-fstack-protector-strong -m64 -march=x86-64 -mtune=generic -fasynchronous-unwind-tables \
-fstack-clash-protection -fcf-protection -fno-omit-frame-pointer"
fedora_ldflags="-Wl,-z,relro -Wl,--as-needed -Wl,-z,now -flto=auto"
fedora_install_post="bash /usr/lib/rpm/brp-compress; \
find %{buildroot}%{_bindir} -type f -exec strip --strip-unneeded {} +; \
bash /usr/lib/rpm/brp-strip-comment-note /usr/bin/strip /usr/bin/objdump"

build_rpm() {
  local top=$work/rpm check=()
  mkdir -p "$top/SOURCES" "$output/rpm"
  pack "$tree" "ragozo-$version" "$top/SOURCES/ragozo-$version.tar.gz"
  [[ " ${DEB_BUILD_OPTIONS:-} " == *" nocheck "* ]] && check=(--without check)
  rpmbuild -ba --nodeps "${check[@]}" --define "_topdir $top" \
    --define "optflags $fedora_optflags" --define "build_ldflags $fedora_ldflags" \
    --define "_smp_mflags -j$jobs" --define "debug_package %{nil}" \
    --define "_buildhost reproducible" --define "use_source_date_epoch_as_buildtime 1" \
    --define "clamp_mtime_to_source_date_epoch 1" \
    --define "_docdir_fmt %{NAME}" --define "_build_id_links none" \
    --define "__os_install_post $fedora_install_post" \
    "$tree/packaging/rpm/ragozo.spec" >"$output/logs/rpm.log" 2>&1 ||
    { tail -n 60 "$output/logs/rpm.log"; echo "rpmbuild failed: $output/logs/rpm.log"; return 1; }
  cp "$top"/SRPMS/*.rpm "$top"/RPMS/*/*.rpm "$output/rpm/"
}

for kind in "${kinds[@]}"; do
  case $kind in
    deb | tarball | windows | rpm) "build_$kind" ;;
    *) echo "unknown package kind: $kind (deb, tarball, windows, rpm)" >&2; exit 2 ;;
  esac
done
(cd "$output" && ls -l -- *.deb *.tar.gz *.zip *.msi rpm/*.rpm 2>/dev/null || true)
