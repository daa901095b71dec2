# Sourced by the scripts: starts a private Xvfb server, exports DISPLAY for it and stops it when the
# calling script exits.
start_xvfb() {
  local dir
  dir=$(mktemp -d)
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$dir/display" >"$dir/log" 2>&1 &
  QUORVANT_XVFB_PID=$!
  for _ in $(seq 100); do
    [ -s "$dir/display" ] && break
    sleep 0.1
  done
  if [ ! -s "$dir/display" ]; then
    echo "xvfb: the X server did not start:" >&2
    cat "$dir/log" >&2
    return 1
  fi
  export DISPLAY=":$(tr -d '[:space:]' <"$dir/display")"
  rm -rf "$dir"
  trap 'kill "$QUORVANT_XVFB_PID" 2>/dev/null || true' EXIT
}
