; Timer 0 interrupts for the simulator speed comparison: timer 0 counts every cycle (prescaler on the
; watchdog) and overflows every 256 cycles into a routine that counts the overflows; the main loop counts
; down about 40 million instructions, ending at a GOTO to itself.
        list    p=16f84
        #include <p16f84.inc>
        __config _WDT_OFF & _XT_OSC & _PWRTE_OFF & _CP_OFF
        cblock  0x0C
        c1, c2, c3, wsave, ticks, ticks2
        endc
        org     0
        goto    main
        org     4
isr     movwf   wsave
        incf    ticks,f
        btfsc   STATUS,Z
        incf    ticks2,f
        bcf     INTCON,T0IF
        movf    wsave,w
        retfie
main    clrf    c1
        clrf    c2
        movlw   200
        movwf   c3
        clrf    ticks
        clrf    ticks2
        bsf     STATUS,RP0
        movlw   b'10001000'     ; internal clock, prescaler to the watchdog
        movwf   OPTION_REG
        bcf     STATUS,RP0
        clrf    TMR0
        movlw   (1<<GIE)|(1<<T0IE)
        movwf   INTCON
inner   nop
        decfsz  c1,f
        goto    inner
        decfsz  c2,f
        goto    inner
        decfsz  c3,f
        goto    inner
        bcf     INTCON,GIE
finish  goto    finish
        end
