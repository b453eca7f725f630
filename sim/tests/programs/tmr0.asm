; Timer 0 through the prescaler (1:2) with its overflow interrupt, then without prescaler (1:1).
        list    p=16f84
        #include <p16f84.inc>
        __config _WDT_OFF & _XT_OSC & _PWRTE_OFF & _CP_OFF
        cblock  0x0C
        ticks, n, snap1, snap2, where, wsave
        endc
        org     0
        goto    main
        org     4
isr     movwf   wsave
        incf    ticks,f
        movf    n,w
        movwf   where
        bcf     INTCON,T0IF
        movf    wsave,w
        retfie
main
        #include "preamble.inc"
        bsf     STATUS,RP0
        movlw   b'00000000'     ; internal clock, prescaler on timer 0 at 1:2
        movwf   OPTION_REG
        bcf     STATUS,RP0
        movlw   0xF0
        movwf   TMR0
        movlw   (1<<GIE)|(1<<T0IE)
        movwf   INTCON
        movlw   250
        movwf   n
loop1   nop
        decfsz  n,f
        goto    loop1
        bcf     INTCON,GIE
        movf    TMR0,w
        movwf   snap1
        bsf     STATUS,RP0
        movlw   b'00001000'     ; prescaler to the watchdog: timer 0 counts every cycle
        movwf   OPTION_REG
        bcf     STATUS,RP0
        clrf    TMR0
        nop
        nop
        nop
        movf    TMR0,w
        movwf   snap2
finish  goto    finish
        #include "eeprom64.inc"
        end
