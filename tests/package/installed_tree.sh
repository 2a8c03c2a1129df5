# Checks of an installed tree, shared by the install and the package tests.
# check_installed_tree PREFIX BUILD_DIR
check_installed_tree() {
  local prefix="$1" build="$2" missing=0 file
  local expected=(
    bin/LSTWRAP
    share/lstwrap/linux/LSTWRAP.OVL share/lstwrap/linux/LSTWRAP.OV2
    share/lstwrap/examples/box/LSTWRAP.CTL share/lstwrap/examples/box/BOXED.LST
    share/lstwrap/examples/rules/LSTWRAP.CTL share/lstwrap/examples/rules/RULES.LST
    share/lstwrap/examples/oneline/LSTWRAP.CTL share/lstwrap/examples/oneline/ONELINE.LST
    share/lstwrap/examples/sample/LSTWRAP.CTL share/lstwrap/examples/sample/BOARD.LST
    share/man/man1/lstwrap.1.gz share/man/man1/LSTWRAP.1.gz share/man/man5/lstwrap.ctl.5.gz
    share/doc/lstwrap/LICENSE share/doc/lstwrap/copyright share/doc/lstwrap/README.md
    share/doc/lstwrap/changelog.Debian.gz share/lintian/overrides/lstwrap
  )
  # Built by this tree only where their targets exist.
  [[ -x "$build/bin/lstwrap" ]] && expected+=(bin/lstwrap)
  [[ -f "$build/bin/dos/LSTWRAP.EXE" ]] && expected+=(share/lstwrap/dos/LSTWRAP.EXE)
  local set
  for set in dos pc; do
    [[ -f "$build/bin/$set/LSTWRAP.OVL" ]] && expected+=(share/lstwrap/$set/LSTWRAP.OVL share/lstwrap/$set/LSTWRAP.OV2)
  done
  for file in "${expected[@]}"; do
    if [[ ! -e "$prefix/$file" ]]; then
      echo "FAIL: $prefix/$file is missing"
      missing=1
    fi
  done
  # Every picture the README links is there beside the installed copy.
  local doc="$prefix/share/doc/lstwrap" link links=0
  while read -r link; do
    links=$((links + 1))
    if [[ ! -f "$doc/$link" ]]; then
      echo "FAIL: the installed README links $link, which is not at $doc/$link"
      missing=1
    fi
  done < <(grep -oE '\]\([^):]+\)' "$doc/README.md" | sed -E 's/^\]\((.*)\)$/\1/')
  ((links > 0)) || { echo "FAIL: no picture links found in the installed README"; missing=1; }
  head -1 "$doc/copyright" | grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
    { echo "FAIL: $doc/copyright is not in Debian's machine-readable form"; missing=1; }
  gzip -t "$doc/changelog.Debian.gz" || { echo "FAIL: $doc/changelog.Debian.gz is no gzip file"; missing=1; }
  [[ $missing -eq 0 ]] || return 1
  cmp "$build/bin/LSTWRAP.OVL" "$prefix/share/lstwrap/linux/LSTWRAP.OVL"
  cmp "$build/bin/LSTWRAP.OV2" "$prefix/share/lstwrap/linux/LSTWRAP.OV2"
  if [[ -f "$build/bin/dos/LSTWRAP.EXE" ]]; then cmp "$build/bin/dos/LSTWRAP.EXE" "$prefix/share/lstwrap/dos/LSTWRAP.EXE"; fi
  for set in dos pc; do
    if [[ -f "$build/bin/$set/LSTWRAP.OVL" ]]; then
      cmp "$build/bin/$set/LSTWRAP.OVL" "$prefix/share/lstwrap/$set/LSTWRAP.OVL"
      cmp "$build/bin/$set/LSTWRAP.OV2" "$prefix/share/lstwrap/$set/LSTWRAP.OV2"
    fi
  done

  # man finds every page under the prefix, LSTWRAP and lstwrap each its own.
  local page name
  for page in "1 lstwrap" "1 LSTWRAP" "5 lstwrap.ctl"; do
    name="$(man -M "$prefix/share/man" -w $page)"
    case "$name" in
      */man${page%% *}/${page#* }.${page%% *}.gz) ;;
      *) echo "FAIL: man $page finds $name"; return 1 ;;
    esac
  done

  local lstwrap_args=()
  # No --viewer-dir: the installed lstwrap must find its viewer files itself.
  [[ -x "$prefix/bin/lstwrap" ]] && lstwrap_args=(--lstwrap "$prefix/bin/lstwrap")
  python3 "$(dirname "${BASH_SOURCE[0]}")/check_examples.py" \
    --examples "$prefix/share/lstwrap/examples" --LSTWRAP "$prefix/bin/LSTWRAP" \
    --viewer-dir "$prefix/share/lstwrap/linux" "${lstwrap_args[@]}"
}
